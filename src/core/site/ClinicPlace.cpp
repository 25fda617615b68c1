/*
 * Takes the clinic with the lowest KLINIKNR and gives ORT, or KLINIK where ORT is blank; no row
 * and a failed query both end at the translated text.
 */
#include "core/site/ClinicPlace.h"

#include "core/translation/Translation.h"
#include "platform/Error.h"
#include "platform/database/Connection.h"

namespace orvand {

QString GetClinicPlace(Connection& db)
{
    try {
        if (const auto clinic = db.row("SELECT ORT, KLINIK FROM TRKLINIK ORDER BY KLINIKNR LIMIT 1"))
            return clinic->text(clinic->text("ORT").trimmed().isEmpty() ? "KLINIK" : "ORT");
    } catch (const Error&) {
        // The name is only ever proposed.
    }
    return TranslateText("[Ingen funnen]");
}

} // namespace orvand
