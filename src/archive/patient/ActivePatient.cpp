/*
 * Builds the caption text that tells the user whose archive is open.
 */
#include "archive/patient/ActivePatient.h"

#include "core/translation/Translation.h"

namespace orvand {

QString ActivePatient::caption() const
{
    return TranslateText("   patient: ") + name() + ' ' + personNr + "  " + QString::number(age) + ' ' +
           TranslateText("år");
}

} // namespace orvand
