#include "output/reports/ReportHit.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/FileSearch.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/files/Thumbnails.h"

#include <QFileInfo>

namespace orvand {

ReportHit ReportHit::ofLockedPatient(int patient, ThumbnailKind kind)
{
    const QStringList words{TranslateText("Bild låst"), TranslateText("Patientnr:"),
                            QString::number(patient)};
    // The file is named by patient number, the last of the words, and drawn only if it does not
    // exist yet; later hits for the same patient share it.
    const QString placeholder = GetTempDirectory() + "ULV_LockedPatient_" + words.last() + ".bmp";
    if (!QFileInfo::exists(placeholder))
        SaveGraphicFile(DrawErrorBitmap(words.join('\r')), placeholder);
    return {.thumbnail = {.kind = kind, .FileName = placeholder, .caption = words.first()},
            .line = words.join(' '),
            .locked = true};
}

void showExportFailures(const QStringList& failures)
{
    constexpr int kMostListed = 10;
    if (failures.isEmpty())
        return;
    QStringList listed = failures.mid(0, kMostListed);
    // The number in brackets is the total, not the remainder: 14 failures show ten lines and then
    // "... (14)".
    if (failures.size() > kMostListed)
        listed << QString("... (%1)").arg(failures.size());
    ShowError(TranslateText("Det gick inte att exportera alla bilderna!") + "\r\r" + listed.join('\r'));
}

} // namespace orvand
