/*
 * Exports the hits of a report as DICOM objects to an image handler or a folder, or as JPEG files.
 * The public functions hand exportEach a function for a single record; it walks the hits, counts
 * what was sent and collects failures, so one bad picture does not stop the rest. DICOM copies go
 * through storeCopy, which logs each outcome.
 */
#include "output/reports/DicomExport.h"

#include "core/progress/Progress.h"
#include "core/translation/Translation.h"
#include "core/util/FileSearch.h"
#include "core/util/Formats.h"
#include "imaging/codecs/PictureFiles.h"
#include "output/items/OutputItem.h"
#include "output/reports/DicomOwners.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "records/dicom/DicomImageData.h"
#include "records/sources/DicomDirHandler.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orvand {
namespace {

/// `send` gets the hit's place in the report. It throws on failure, and gives false for an object that it
/// passes over.
ExportResult exportEach(const ReportHits& hits, const std::function<bool(const DicomRecord&, int)>& send)
{
    const ProgressScope progress(TranslateText("Hämtar DICOM-bilder"),
                                 TranslateText("Hämtar DICOM-bilder för export, vänta..."));
    ExportResult result;
    for (int index = 0; index < std::ssize(hits); ++index) {
        const ReportHit& hit = hits[index];
        // A locked hit is listed as a failure by its report line, before its record is touched.
        if (hit.locked) {
            result.failures << hit.line;
            continue;
        }
        const DicomRecord record = OutputItem::of(hit.thumbnail).record;
        try {
            // Adds 1 for true and 0 for false, so an object passed over is neither exported nor
            // failed.
            result.exported += send(record, index);
        } catch (const std::exception& error) {
            result.failures << record->text(tags::SOPInstanceUID) + ": " + errorText(error).simplified();
        }
        // Done after failures too, so that pixels do not pile up in memory over a long report.
        record->releasePixels();
    }
    return result;
}

// The index keeps two pictures of the same patient apart within one export: the hit at index 3
// gets a name ending in "_3".
QString fileStem(const DicomImageData& record, int index, bool anonymous)
{
    const QString id = record.text(tags::PatientID);
    const QString person =
        anonymous ? "Anonym_" + birthPartOf(id) : record.text(tags::PatientName) + '_' + id;
    return safePathComponent(person + '_' + QString::number(index));
}

/// A log that cannot be written takes nothing away from the export. The logs lie among the user's data,
/// since the temporary folder goes with the program, and they are to tell of every export.
void appendToLog(const QString& suffix, const QString& line)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/orvand/";
    try {
        makeFolder(folder, 0700);
    } catch (const Error&) {
        return;
    }
    // They name patients: the user's alone, also when an earlier version left them readable.
    appendToOwnFile(folder + "DICOM-bildrapport_export" + suffix + ".txt", line.toUtf8() + '\n');
}

void logOutcome(const DicomImageData& record, const QString& outcome, const QString& reason = {})
{
    const QStringList values{record.text(tags::PatientID), record.text(tags::PatientName),
                             record.text(tags::SOPInstanceUID), record.text(tags::StudyDate)};
    appendToLog({}, formatDateTime(QDateTime::currentDateTime()) + " - " + outcome + ' ' + values.join(", ") +
                        reason);
}

void storeCopy(DicomImageData& record, ImageHandler& target, int index)
try {
    // Works on a clone, so that the new file name and the storing do not alter the report's own
    // object.
    DicomImageData copy(&target, record.wholeObject().clone());
    if (dynamic_cast<DicomDirHandler*>(&target))
        copy.SetDcmFileName(fileStem(record, index, false) + ".dcm");
    // Store tells of failure by its result. Throwing brings that into the same handler as other
    // errors, where it is logged once.
    if (QString reason; !copy.Store(true, reason))
        throw Error(reason);
    logOutcome(record, "SPARAT");
    appendToLog("_SOPINSTANCEUID", record.text(tags::SOPInstanceUID));
} catch (const std::exception& error) {
    logOutcome(record, "FEL INTE SPARAT", ", ERR: " + errorText(error).simplified());
    // Passed on so that exportEach lists the picture among the failures.
    throw;
}

QByteArray jpegOf(const DicomRecord& record)
{
    const QString path = GetTempDirectory() + "ULV_ReportExport.jpg";
    // Set up before the file is written, so a partly written one is removed as well when saving
    // throws. The name is the same for each picture, so the bytes must be read before the next
    // call.
    const auto remove = qScopeGuard([&] { QFile::remove(path); });
    SaveGraphicFile(OutputItem{.record = record}.picture(), path, 100);
    return readFile(path);
}

} // namespace

ExportResult exportAsDicom(const ReportHits& hits, ImageHandler& target)
{
    return exportEach(hits, [&](const DicomRecord& record, int index) {
        // The object already belongs to the target, so it is passed over.
        if (record->m_handler && record->m_handler->uniktnr == target.uniktnr)
            return false;
        storeCopy(*record, target, index);
        return true;
    });
}

ExportResult exportAsDicom(const ReportHits& hits, const QString& folder)
{
    DicomDirHandler target(
        {.servernamn = "Temporary DicomDir Server", .uniktnr = -1, .IncludeInMove = true, .DoStore = true},
        {.dicomdirkatalog = folder, .Subdirsstyle = SubfolderStyle::ById});
    return exportAsDicom(hits, target);
}

ExportResult exportAsJpeg(const ReportHits& hits, const QString& folder, bool anonymous)
{
    return exportEach(hits, [&](const DicomRecord& record, int index) {
        const QByteArray bytes = jpegOf(record);
        // `folder` must end with a separator, since the name is appended to it directly.
        const QString stem = folder + fileStem(*record, index, anonymous);
        // An earlier export may have given this name to another picture.
        QString path = stem + ".jpg";
        // Tries "x.jpg", "x_2.jpg", "x_3.jpg" and so on until a file is created or one with the
        // same bytes is found. Repeating an export thus adds no duplicates and overwrites nothing.
        for (int number = 2; !createFileExclusively(path, bytes, 0600) && readFile(path) != bytes; ++number)
            path = stem + '_' + QString::number(number) + ".jpg";
        return true;
    });
}

} // namespace orvand
