/*
 * Keeps a picture's original as the only entry of a pack archive and reads it back. Both
 * directions find the archive from the stored picture's name through SideFiles. PackFile turns a
 * standard exception into false, whereas readKeptOriginal lets it reach the caller.
 */
#include "imaging/pack/KeptOriginal.h"

#include "core/progress/Progress.h"
#include "core/translation/Translation.h"
#include "imaging/files/SideFiles.h"
#include "platform/Error.h"
#include "platform/files/Files.h"

#include <QBuffer>
#include <QFileInfo>

namespace orvand {

namespace {

QString dottedExtension(const QString& fileName)
{
    // Only the part after the last dot counts, so "scan.tar.gz" gives ".gz".
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.isEmpty() ? QString() : '.' + suffix;
}

/// The stored picture's name with the original's extension.
QString originalName(const QString& storedName, const QString& source)
{
    return QFileInfo(SideFiles::stem(storedName)).fileName() + dottedExtension(source);
}

} // namespace

bool PackFile(const QString& storedName, const QString& sourceFile, bool deleteSource,
              const TProgressEvent& progress)
{
    try {
        const ProgressScope busy(TranslateText("Packa / packa upp"),
                                 TranslateText("Bearbetar filen, vänta..."));
        PackEntry entry{{.name = originalName(storedName, sourceFile)}};
        if (progress)
            progress("Updating " + entry.record.name, 0);
        packContent(entry, readFile(sourceFile), TFileCompressionLevel::fcDefault);
        const QString archive = SideFiles::findOrName(storedName, SideFile::Original);
        // The archive is built anew from this one entry, so an original kept earlier is replaced
        // and the reader can rely on index 0.
        replaceFile(archive, buildPackArchive({entry}, TFileCompressionLevel::fcDefault));
        if (progress)
            progress("Writing archive registry", 100);

        // Deleting comes after the archive is written, so an earlier failure leaves the source in
        // place. A source that is itself the stored picture or the archive is kept. The result
        // tells whether packing succeeded, not whether the source is gone.
        const QFileInfo source(sourceFile);
        if (deleteSource && source != QFileInfo(storedName) && source != QFileInfo(archive)) {
            QFile::remove(sourceFile);
            SideFiles::remove(sourceFile, SideFile::Companion);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

KeptOriginal readKeptOriginal(const QString& storedName, const TProgressEvent& progress)
{
    TPackArchive archive;
    archive.CheckCRC = true;
    archive.OnProgress = progress;
    archive.OpenArchive(SideFiles::findOrName(storedName, SideFile::Original));
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    archive.ExtractStreamByIndex(content, 0);

    // Only the extension is taken from the archive: one that has moved with its picture still holds
    // the former name, which may belong to another patient's picture by now.
    const QString packedName = extractedName(archive.GetFileItem(0));
    // With "b.jpg" stored, a packed "a.JPG" gives "b.jpg" and a packed "a.tif" gives "b.tif".
    const bool sameType =
        dottedExtension(packedName).compare(dottedExtension(storedName), Qt::CaseInsensitive) == 0;
    return {sameType ? QFileInfo(storedName).fileName() : originalName(storedName, packedName),
            content.data()};
}

} // namespace orvand
