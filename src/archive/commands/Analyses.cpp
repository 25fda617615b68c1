/*
 * Looks up the analyses of one picture in two steps, first its number and then the rows under that
 * number, and turns each row into a caption with its numbers.
 */
#include "archive/commands/Analyses.h"

#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "platform/database/Connection.h"

namespace orvand {

QList<PictureAnalysis> analysesOf(Connection& db, int patient, const Thumbnail& item)
{
    // A DICOM thumbnail is known by its UID, so its number has to be fetched first.
    const int picture =
        item.kind != ThumbnailKind::Dicom
            ? item.LopNr
            : db.integer(
                  "SELECT LOPNR FROM DICOMBILDER WHERE PATIENTNR = :patientnr AND SOPINSTANCEUID = :uid",
                  {{"patientnr", patient}, {"uid", item.sopInstanceUid()}});
    // The inner join drops an analysis whose kind is not in ANALYSER.
    const Rows rows = db.rows(R"(
        SELECT P.LOPNR, P.DATUM, P.ISPROGNOS, P.PATANALYSNR, A.NAMN
          FROM PATANALYSER P JOIN ANALYSER A ON A.LOPNR = P.ANALYS
         WHERE P.PATIENTNR = :patientnr AND P.BILDNR = :bildnr
         ORDER BY P.DATUM DESC NULLS LAST)",
                              {{"patientnr", patient}, {"bildnr", picture}});
    QList<PictureAnalysis> analyses;
    for (const Row& row : rows) {
        PictureAnalysis analysis{formatDate(row.date("DATUM")) + ", " + row.text("NAMN"),
                                 row.integer("LOPNR")};
        // For an ordinary analysis PATANALYSNR is ignored and `prognosis` stays -1.
        if (row.flag("ISPROGNOS")) {
            analysis.caption += " - " + TranslateText("Prognos");
            analysis.prognosis = row.integer("PATANALYSNR");
        }
        analyses << analysis;
    }
    return analyses;
}

} // namespace orvand
