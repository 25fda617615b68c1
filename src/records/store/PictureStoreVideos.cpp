// The operations on videos, which have numbers, directories and categories of their own.
#include "records/store/PictureStore.h"

#include "core/audit/AuditLog.h"
#include "core/context/ModuleContext.h"
#include "core/translation/Translation.h"
#include "imaging/files/Thumbnails.h"
#include "platform/files/SystemErrors.h"
#include "records/store/ArchiveLock.h"
#include "records/store/ChangeMerge.h"
#include "records/store/PictureRows.h"
#include "records/store/SpentNumbers.h"
#include "records/store/StoreChecks.h"
#include "records/store/StoreFailures.h"
#include "records/store/StoreTransaction.h"
#include "records/store/StoredFiles.h"

#include <QFileInfo>
#include <QSet>

namespace orvand {

namespace {

// PATVIDEOS and PATVIDEOKATS share these two key columns, so one key serves both the clip's row
// and its category rows.
Params keyOf(PictureId id)
{
    return {{"PATIENTNR", id.patient}, {"LOPNR", id.number}};
}

StoredVideo requireVideo(Connection& db, PictureId id)
{
    if (auto video = PictureCatalog(db).video(id))
        return *video;
    throw pictureGone();
}

// Writes the filing over a row that must exist already, since this is an update. The categories
// are replaced by deleting them all and inserting the wanted ones, so it has to run inside the
// caller's transaction.
void describe(Connection& db, PictureId id, const Filing& filing, const QString& device)
{
    // A negative tab is filed as 0, and the check uses the same value as the write below.
    requireTab(db, std::max(filing.tab, 0), filing.tabName);
    Params values{{"ANT", fittedText(db, "PATVIDEOS", "ANT", filing.note)},
                  {"MODALITY", fittedText(db, "PATVIDEOS", "MODALITY", device)},
                  {"BILDFLIK", std::max(filing.tab, 0)}};
    // An invalid date leaves the column alone: a new clip keeps the file time it was inserted
    // with, a changed one its present date.
    if (filing.date.isValid())
        values.append({"DATUM", filing.date});
    db.update("PATVIDEOS", values, keyOf(id));
    db.remove("PATVIDEOKATS", keyOf(id));
    // The set drops repeats, so {4, 4, 9} gives two rows.
    for (const int category : QSet<int>(filing.categories.begin(), filing.categories.end()))
        db.insert("PATVIDEOKATS", keyOf(id) + Params{{"KATEGORILOPNR", category}});
}

/// Copies the clip under the patient's next free number, which it returns with the file's name.
std::pair<PictureId, QString> copyClip(StoreTransaction& transaction, Connection& db, const NewVideo& video,
                                       const QString& folder)
{
    try {
        // Mapped, because a clip may be larger than the memory.
        QFile source(video.source);
        // The mapping lasts only as long as the QFile, so the source object has to outlive the
        // copying below.
        const uchar* bytes = source.open(QIODevice::ReadOnly) ? source.map(0, source.size()) : nullptr;
        if (!bytes)
            throw Error(video.source + ": " + systemErrorText(source.errorString()));

        PictureId id{video.patient, db.integer("SELECT MAX(LOPNR) FROM PATVIDEOS WHERE PATIENTNR = :patient",
                                               {{"patient", video.patient}})};
        // Deleted clips count too. If clip 4 of four is deleted, the table's highest is 3 but the
        // remembered one is 4, and the next clip becomes 5. With nothing remembered the value is
        // negative and loses.
        id.number = std::max(id.number, SpentNumbers::ofVideos(db).highest(video.patient));
        for (;;) {
            ++id.number;
            const QString name = videoFileName(id, extensionOf(video.source));
            // A taken name, such as a leftover file that no row names, just moves on to the next
            // number. A real write failure throws; StoreError is an Error, so the handler below
            // catches it and puts its text under the message about the folder.
            if (!QFile::exists(folder + name) && transaction.create(folder + name, {bytes, source.size()}))
                return {id, name};
        }
    } catch (const Error& error) {
        throw StoreError(StoreError::Kind::FileFailure,
                         TranslateText("Det gick inte att kopiera videosekvensen till ") + folder + "!\r\r" +
                             error.message());
    }
}

} // namespace

// Checks first, then copies, then writes the rows, so that a refusal comes before a large clip is
// copied. A throw after the copy makes the transaction delete it again.
StoredVideo PictureStore::addVideo(const NewVideo& video)
{
    requireWriteRight();
    Connection& db = context_.ownConnection;
    const int standard = catalog().standardVideoDirectory().value_or(Directory()).number;
    // This looks at the list and the folder on disk. The row itself is checked again inside the
    // transaction, where it is held until the commit.
    const Directory directory =
        requireDirectory(catalog().videoDirectories(), video.filing.directory.value_or(standard));

    const ArchiveLock lock(db, {video.patient});
    StoreTransaction transaction(db);
    requirePatient(db, video.patient);
    requireVideoDirectoryExists(db, directory.number);
    requireVideoCategoriesExist(db, video.filing.categories);
    const auto [id, name] = copyClip(transaction, db, video, directory.path);
    // Inserted before describe, which only updates. The source's file time is a first value that a
    // valid date in the filing replaces.
    db.insert("PATVIDEOS", keyOf(id) + Params{{"KATALOG", directory.number},
                                              {"FILNAMN", name},
                                              {"DATUM", QFileInfo(video.source).lastModified()}});
    describe(db, id, video.filing, video.device);
    // Read back before the commit, so that a failure here still undoes everything.
    const StoredVideo stored = requireVideo(db, id);
    transaction.commit();

    // A thumbnail left over under the same name would show some other clip.
    SideFiles::remove(stored.path, SideFile::VideoThumbnail);
    // Only after the commit, so that a failed store leaves the user's source where it was.
    if (video.eraseSource)
        eraseFile(video.source, false);
    return stored;
}

// Touches rows only, never the clip's file, so a plain transaction is enough. Filing and device
// are taken by value because the merge may alter them. Without a loaded version they are written
// as given.
void PictureStore::changeVideo(PictureId id, Filing filing, QString device,
                               const std::optional<StoredVideo>& loaded)
{
    requireWriteRight();
    Connection& db = context_.ownConnection;
    const ArchiveLock lock(db, {id.patient});
    Transaction transaction(db);
    const StoredVideo present = requireVideo(db, id);
    // The merge comes before the checks, so that they test what will really be written.
    if (loaded)
        mergeWithPresent(filing, device, *loaded, present);
    // Only those that the clip gets now: a category that the register has taken off its list stays with
    // the clips filed under it.
    QList<int> added = filing.categories;
    // A clip under {2, 5} that is to have {2, 7} gets only 7 checked.
    added.removeIf([&](int category) { return present.categories.contains(category); });
    requireVideoCategoriesExist(db, added);
    describe(db, id, filing, device);
    transaction.commit();
}

// Returns false when the clip has no path or the image could not be saved, but throws when the
// clip is gone. It writes a file and no rows, hence no transaction.
bool PictureStore::setVideoThumbnail(PictureId id, const QImage& frame)
{
    requireWriteRight();
    const QString path = requireVideo(context_.ownConnection, id).path;
    return !path.isEmpty() && SaveResizedJpeg({}, SideFiles::findOrName(path, SideFile::VideoThumbnail),
                                              kThumbnailSide, kThumbnailQuality, frame);
}

// The tab is checked once for the whole list, inside the transaction that holds it. A clip deleted
// elsewhere matches no row in the update and is passed over silently.
void PictureStore::moveVideosToTab(const QList<PictureId>& videos, int tab, const QString& shown)
{
    requireWriteRight();
    Transaction transaction(context_.ownConnection);
    requireTab(context_.ownConnection, tab, shown);
    for (const PictureId& id : videos)
        context_.ownConnection.update("PATVIDEOS", {{"BILDFLIK", tab}}, keyOf(id));
    transaction.commit();
}

// Needs only the delete right; there is no signature to check as there is for pictures.
void PictureStore::removeVideo(PictureId id)
{
    requireDeleteRight();
    Connection& db = context_.ownConnection;
    StoredVideo video;
    {
        const ArchiveLock lock(db, {id.patient});
        StoreTransaction transaction(db);
        video = requireVideo(db, id);
        db.remove("PATVIDEOS", keyOf(id));
        // Recorded together with the delete, so that copyClip does not give the number to a newer
        // clip.
        SpentNumbers::ofVideos(db).add(id);
        db.remove("PATVIDEOKATS", keyOf(id));
        // The thumbnail's name may be one that does not exist on disk; removing it then has no
        // effect.
        if (const QString path = pathOnDisk(video.path); !path.isEmpty())
            transaction.retire(path, {SideFiles::findOrName(path, SideFile::VideoThumbnail)});
        transaction.commit();
    }
    WriteLog("Raderat", video.fileName, id.patient);
}

} // namespace orvand
