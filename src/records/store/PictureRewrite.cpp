#include "records/store/PictureRewrite.h"

#include "core/log/EventLog.h"
#include "platform/files/Files.h"
#include "records/store/PictureBytes.h"
#include "records/store/PictureCatalog.h"
#include "records/store/PictureRows.h"
#include "records/store/StoreFailures.h"
#include "records/store/StoreTransaction.h"
#include "records/store/StoredFiles.h"

#include <QFileInfo>

namespace orvand {

namespace {

QString interimPath(const PictureRewrite& rewrite, const QString& usualPath)
{
    return rewrite.directory.path + pictureFileName(rewrite.picture.id, "_ny" + extensionOf(usualPath));
}

/// For a name that no row refers to; whatever has it was left by an earlier version of the picture.
void overwrite(StoreTransaction& transaction, const QString& path, const QByteArray& bytes)
{
    if (!QFile::exists(path) && transaction.create(path, bytes))
        return;
    try {
        replaceFile(path, bytes);
    } catch (const Error& error) {
        throw writeFailure(error.message());
    }
}

void placeFile(StoreTransaction& transaction, Connection& db, const PictureRewrite& rewrite,
               const QString& from, const QString& to)
{
    if (PictureCatalog(db).refersTo(to))
        throw nameTaken(from, to);
    if (rewrite.bytes)
        return overwrite(transaction, to, *rewrite.bytes);

    // An interrupted replacement leaves the former version there, and an interrupted move an equal file.
    const QByteArray bytes = PictureBytes::from(from, {}).bytes;
    if (isSameFile(from, interimPath(rewrite, to)))
        return overwrite(transaction, to, bytes);
    if (!transaction.create(to, bytes) && readFile(to) != bytes)
        throw nameTaken(from, to);
}

void switchFile(Connection& db, const PictureRewrite& rewrite, const QString& from, const QString& to)
{
    StoreTransaction transaction(db);
    placeFile(transaction, db, rewrite, from, to);
    const QStringList sideFiles = from.isEmpty() ? QStringList() : copySideFiles(transaction, from, to);
    if (!rewrite.keepFormerFile)
        transaction.retire(from, sideFiles);
    rewrite.writeRows(fileNameOf(to));
    PictureRows(db, rewrite.picture.id).redirectVisitSlots(from, to);
    transaction.commit();
}

/// A file cannot be replaced in the same instant as the rows, and new pixels with the old calibration
/// would measure wrongly. So the change is committed under an interim name, and then given the old one.
QString replaceInPlace(Connection& db, PictureRewrite rewrite, const QString& path)
{
    const QString interim = interimPath(rewrite, path);
    rewrite.keepFormerFile = true;
    switchFile(db, rewrite, path, interim);

    rewrite.keepFormerFile = false;
    rewrite.writeRows = [&](const QString& name) {
        PictureRows(db, rewrite.picture.id).setFile(rewrite.directory.number, name);
    };
    try {
        switchFile(db, rewrite, interim, path);
        return path;
    } catch (const Error& error) {
        // The change itself is stored, and the next one gives the file its usual name again.
        eventLog().LogWarning(error.message());
        return interim;
    }
}

} // namespace

std::pair<PictureId, QString> claimNumber(StoreTransaction& transaction, Connection& db, int patient,
                                          const QString& folder, const QString& extension,
                                          const QByteArray& bytes)
{
    for (PictureId id{patient, PictureRows::nextNumber(db, patient)};; ++id.number) {
        const QString path = folder + pictureFileName(id, extension);
        if (!QFile::exists(path) && !hasSideFiles(path) && transaction.create(path, bytes))
            return {id, path};
    }
}

QStringList copySideFiles(StoreTransaction& transaction, const QString& from, const QString& to)
{
    QStringList former;
    for (const auto& [kind, path] : sideFilesOf(from)) {
        const QString target = SideFiles::findOrName(to, kind);
        if (isSameFile(path, target))
            continue;
        const QByteArray bytes = PictureBytes::from(path, {}).bytes;
        if (!QFile::exists(target) || readFile(target) != bytes)
            overwrite(transaction, target, bytes);
        former.append(path);
    }
    return former;
}

QString PictureRewrite::run(Connection& db) const
{
    const QString present = pathOnDisk(picture.path);
    const QString name = pictureFileName(picture.id, extension);
    const bool stays = name.compare(fileNameOf(present), Qt::CaseInsensitive) == 0 &&
                       isSameFile(directory.path, QFileInfo(present).path() + u'/');
    if (!stays) {
        switchFile(db, *this, present, directory.path + name);
        return directory.path + name;
    }

    const QString path = directory.path + fileNameOf(present);
    if (bytes && QFile::exists(path))
        return replaceInPlace(db, *this, path);

    StoreTransaction transaction(db);
    if (bytes)
        overwrite(transaction, path, *bytes);
    writeRows(fileNameOf(path));
    transaction.commit();
    return path;
}

} // namespace orvand
