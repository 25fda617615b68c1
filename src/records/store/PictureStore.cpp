// The operations that write a picture's content: storing, changing and restoring.
#include "records/store/PictureStore.h"

#include "core/audit/AuditLog.h"
#include "core/context/CurrentUser.h"
#include "core/context/ModuleContext.h"
#include "core/log/EventLog.h"
#include "core/settings/SettingDeclarations.h"
#include "core/util/FileSearch.h"
#include "core/util/Formats.h"
#include "imaging/pack/KeptOriginal.h"
#include "platform/files/Files.h"
#include "records/store/ArchiveLock.h"
#include "records/store/ChangeMerge.h"
#include "records/store/Companion.h"
#include "records/store/PictureBytes.h"
#include "records/store/PictureRewrite.h"
#include "records/store/PictureRows.h"
#include "records/store/StoreChecks.h"
#include "records/store/StoreFailures.h"
#include "records/store/StoreTransaction.h"
#include "records/store/StoredFiles.h"

#include <QFileInfo>

namespace orvand {

namespace {

using Kind = StoreError::Kind;

// Needs the final number and file name, so a new picture can be asked about only after its number
// is claimed. Both callers ask before any row is written, and a refusal throws.
void requireConsent(const ModuleContext& context, PictureId id, const QString& fileName)
{
    if (!context.siblings->canSavePicture(id.patient, id.number, fileName))
        throw storeError(Kind::NotAllowed, "Får ej spara bilden!");
}

// Runs inside the caller's open transaction, so a refused signature or a failing extraRows also
// stops the rows written just before. Signing comes first and does not block the extra rows of the
// same save. A picture that is signed already keeps its signature, because the result of sign is
// not needed here.
void writeContentRows(const ModuleContext& context, PictureId id, const PictureContent& content)
{
    if (content.sign) {
        if (!context.user.UserHasSignRights)
            throw signingRefused();
        PictureRows(context.ownConnection, id).sign(context.user.currentUser);
    }
    if (content.extraRows)
        content.extraRows(context.ownConnection, id);
}

/// The request with everything filled in that it leaves to the store.
NewPicture completed(NewPicture picture, const PictureCatalog& catalog)
{
    // Works on a copy, so the caller's request stays as it was given.
    Filing& filing = picture.filing;
    filing.categories = requireCategories(filing.categories);
    filing.tab = std::max(filing.tab, 0);
    // With no directory at all, the number of an empty Directory goes on to requireDirectory,
    // which has to judge it.
    if (!filing.directory)
        filing.directory = catalog.standardDirectory().value_or(Directory()).number;
    // The caller's date wins, then that of the source file, and the current time is the last
    // resort.
    if (!filing.date.isValid())
        filing.date = FileDateTime(picture.source);
    if (!filing.date.isValid())
        filing.date = QDateTime::currentDateTime();
    if (picture.content.extension.isEmpty())
        picture.content.extension = extensionOf(picture.source);

    const bool wanted = picture.useCompanion && holdsPicture(picture.source);
    if (const auto companion = wanted ? Companion::of(picture.source) : std::nullopt) {
        // The companion's note replaces the one in the request, whereas its exposure only fills a
        // gap: values that the caller gave are kept.
        filing.note = companion->note;
        picture.content.exposure = picture.content.exposure.value_or(companion->exposure);
    }
    return picture;
}

// Packs the source into a side file of the stored picture. Nothing is kept when the side file
// would have the picture's own name, since packing would then overwrite the picture, or when the
// source does not exist.
void keepOriginal(StoreTransaction& transaction, const QString& stored, const QString& source)
{
    const QString archive = SideFiles::name(stored, SideFile::Original);
    if (archive.compare(stored, Qt::CaseInsensitive) == 0 || !QFile::exists(source))
        return;
    // Registered before PackFile starts, so that the transaction also knows of an archive that was
    // only partly written.
    transaction.created(archive);
    if (!PackFile(stored, source, false))
        throw writeFailure(archive);
}

// Claims a number, writes the file, then the rows, and commits. The lock is declared before the
// transaction and so outlives it: no other holder of the patient's lock can pick a number while
// this one is undecided.
SavedPicture storeNew(const ModuleContext& context, const NewPicture& picture, const Directory& directory,
                      const PictureBytes& content)
{
    Connection& db = context.ownConnection;
    const ArchiveLock lock(db, {picture.patient});
    StoreTransaction transaction(db);
    requirePatient(db, picture.patient);

    const auto [id, path] = claimNumber(transaction, db, picture.patient, directory.path,
                                        picture.content.extension, content.bytes);
    requireConsent(context, id, fileNameOf(path));
    if (picture.xray || settings::keepOriginalPicture.isOnFrom(db))
        keepOriginal(transaction, path, picture.source);

    PictureRows rows(db, id);
    rows.file(picture.filing, fileNameOf(path));
    rows.setExtras(context.user.currentUserName, picture.content.exposure);
    writeContentRows(context, id, picture.content);
    transaction.commit();

    // Written after the commit, because a picture without a thumbnail is still a stored picture. A
    // failure is only reported in the last field of the result. The caller's own thumbnail goes
    // before the decoded pixels.
    const QImage& shown = picture.content.thumbnail.isNull() ? content.pixels : picture.content.thumbnail;
    return {id, path, !writeThumbnail(path, SideFiles::name(path, SideFile::Thumbnail), shown)};
}

// For a picture that may already have a thumbnail: findOrName reuses the name of an existing one,
// where storeNew simply makes a name. A failed write shows in the result and does not throw, since
// the change is committed by now.
SavedPicture withFreshThumbnail(PictureId id, const QString& path, const QImage& shown = {})
{
    return {id, path, !writeThumbnail(path, SideFiles::findOrName(path, SideFile::Thumbnail), shown)};
}

// Reads the picture again under the lock, merges the change with it, checks it, and lets
// PictureRewrite write the file and the rows. It takes the change by value because the merge and
// the defaults alter it. No transaction is opened here; the rewrite opens and commits its own.
SavedPicture storeChange(const ModuleContext& context, PictureChange change)
{
    Connection& db = context.ownConnection;
    const ArchiveLock lock(db, {change.id.patient});
    // Only a caller that says what it had loaded gets a merge, and only the merge needs the full
    // version. Otherwise the picture alone is read and the filing is taken as given.
    const PictureVersion version = change.loaded ? requireVersion(db, change.id)
                                                 : PictureVersion{.picture = requirePicture(db, change.id)};
    const StoredPicture& present = version.picture;
    const PictureContent& content = change.content;
    const bool encoded = PictureBytes::needsEncoding(present.fileName, content);
    Filing& filing = change.filing;
    filing.categories = requireCategories(filing.categories);
    if (change.loaded)
        mergeWithPresent(change, *change.loaded, version, encoded || content.extraRows);

    // Filing alone, such as a new tab or note, does not count as an edit, so it passes even when
    // the picture is signed.
    const bool edited = encoded || content.exposure || content.extraRows;
    if (present.signature && edited)
        throw pictureSigned();
    requireConsent(context, change.id, present.fileName);

    filing.directory = filing.directory.value_or(present.directory);
    if (!filing.date.isValid())
        filing.date = present.date;

    // Done under the lock, unlike for a new picture, because the present file is the source and
    // must not change meanwhile. Without encoding the bytes stay empty and the rewrite at most
    // moves the file.
    const PictureBytes made =
        encoded ? PictureBytes::from(pathOnDisk(present.path), content) : PictureBytes();
    // The name must come from the rewrite: a replacement in place first calls this with an interim
    // name. The captures are references, which is sound because run is called before this function
    // returns.
    const auto writeRows = [&](const QString& fileName) {
        PictureRows rows(db, change.id);
        rows.file(filing, fileName);
        // A conversion without new pixels or exposure leaves the extras alone, including the name
        // of who saved the picture.
        if (content.exposure || !content.pixels.isNull())
            rows.setExtras(context.user.currentUserName, content.exposure);
        writeContentRows(context, change.id, content);
    };
    // An extension in the request counts only when the content is encoded. Otherwise a file that
    // is merely moved would get a name that does not match its content.
    const PictureRewrite rewrite{
        .picture = present,
        .directory = requireDirectory(PictureCatalog(db).directories(), filing.directory),
        .extension =
            encoded && !content.extension.isEmpty() ? content.extension : extensionOf(present.fileName),
        .bytes = encoded ? std::optional(made.bytes) : std::nullopt,
        .keepFormerFile = change.keepFormerFile,
        .writeRows = writeRows};
    const QString path = rewrite.run(db);

    // A mere conversion keeps its thumbnail, which may show annotations.
    if (content.pixels.isNull() && content.thumbnail.isNull())
        return {change.id, path};
    return withFreshThumbnail(change.id, path, content.thumbnail.isNull() ? made.pixels : content.thumbnail);
}

// Turns a read failure into an Unreadable error that keeps the cause as its detail, so callers
// meet one kind of failure whatever went wrong in the side file.
KeptOriginal originalOf(const StoredPicture& picture)
{
    try {
        return readKeptOriginal(picture.path);
    } catch (const Error& error) {
        throw storeError(Kind::Unreadable, "Det gick inte att återställa originalbilden!", error.message());
    }
}

bool hasOriginal(const StoredPicture& picture)
{
    return !picture.path.isEmpty() && SideFiles::find(picture.path, SideFile::Original);
}

/// Only the type is taken from the original's name, which may date from before a move to this patient.
SavedPicture putOriginalBack(Connection& db, const StoredPicture& picture)
{
    // Read completely before the rewrite starts, so an unreadable original throws while the file
    // and rows are untouched. The caller holds the lock.
    const KeptOriginal original = originalOf(picture);
    const PictureRewrite rewrite{.picture = picture,
                                 .directory =
                                     requireDirectory(PictureCatalog(db).directories(), picture.directory),
                                 .extension = extensionOf(original.fileName),
                                 .bytes = original.content,
                                 .writeRows = [&](const QString& name) {
                                     // Only directory and file name are written; categories, note,
                                     // tab and date stay as they are.
                                     PictureRows(db, picture.id).setFile(picture.directory, name);
                                 }};
    return withFreshThumbnail(picture.id, rewrite.run(db));
}

} // namespace

PictureCatalog PictureStore::catalog() const
{
    return PictureCatalog(context_.ownConnection);
}

// The calls that cannot do without writing start with this. recoverMissingFile and discardNewFile
// ask isReadOnly themselves, because they have an answer for a read-only user.
void PictureStore::requireWriteRight() const
{
    // Files reach the archive before their rows, so the server is asked before either.
    confirmBeforeWriting(context_);
    if (context_.isReadOnly())
        throw storeError(Kind::NotAllowed, "Du har inte rättighet att spara eller ändra bilder!");
}

SavedPicture PictureStore::SparaBildDirektTillPatient(const NewPicture& request)
{
    requireWriteRight();
    const NewPicture picture = completed(request, catalog());
    // Looked up before the decoding, so that an unusable directory fails early.
    const Directory directory = requireDirectory(catalog().directories(), picture.filing.directory);
    // The slow part comes before the lock, so that other workstations do not wait for it.
    const auto content =
        PictureBytes::from(picture.source, picture.content, picture.operations, picture.mustDecode);
    const SavedPicture saved = storeNew(context_, picture, directory, content);

    // The source goes only after the commit, so a failed save never costs the user the file. The
    // result is ignored: a source that cannot be deleted does not make the save fail. An X-ray
    // always takes its companion with it.
    if (picture.xray || picture.eraseSource)
        eraseFile(picture.source, picture.xray || picture.eraseCompanion);
    announce(picture.auditAction, saved, picture.content);
    return saved;
}

SavedPicture PictureStore::change(const PictureChange& change)
{
    requireWriteRight();
    const SavedPicture saved = storeChange(context_, change);
    announce(change.auditAction, saved, change.content);
    return saved;
}

SavedPicture PictureStore::restoreOriginal(PictureId id)
{
    requireWriteRight();
    Connection& db = context_.ownConnection;
    // The lambda bounds the lock, which is released before the log entry is written.
    const SavedPicture saved = [&] {
        const ArchiveLock lock(db, {id.patient});
        const StoredPicture picture = requirePicture(db, id);
        // Checked under the lock, so a signature set from elsewhere just before is still seen.
        if (picture.signature)
            throw pictureSigned();
        if (!hasOriginal(picture))
            throw storeError(Kind::NoOriginal, "Originalfilen saknas!");
        return putOriginalBack(db, picture);
    }();
    WriteLog("Återställer", fileNameOf(saved.path), id.patient);
    return saved;
}

std::optional<QString> PictureStore::recoverMissingFile(PictureId id)
{
    const ArchiveLock lock(context_.ownConnection, {id.patient});
    const auto picture = catalog().picture(id);
    if (!picture)
        return std::nullopt;
    // Another workstation may have renamed or restored the file since it was listed.
    if (const QString path = pathOnDisk(picture->path); QFile::exists(path))
        return path;
    if (!hasOriginal(*picture))
        return std::nullopt;
    // With write access the archive itself is repaired, and the path may differ from the old one
    // if the original is of another type.
    if (!context_.isReadOnly())
        return putOriginalBack(context_.ownConnection, *picture).path;

    const KeptOriginal original = originalOf(*picture);
    // Named after the picture's id, so asking again replaces the same copy instead of adding
    // another. Rows and archive stay untouched.
    const QString copy = GetTempDirectory() + pictureFileName(id, extensionOf(original.fileName));
    replaceFile(copy, original.content);
    return copy;
}

bool PictureStore::discardNewFile(const QString& path)
{
    // A read-only user gets false before anything is looked up or deleted.
    return !context_.isReadOnly() && eraseFile(path, true);
}

// Deletes a file that no row refers to and tells whether it is gone. It does not throw for a
// database Error: if the catalog cannot answer, the file is kept, because it might be in use.
bool PictureStore::eraseFile(const QString& path, bool withCompanion)
{
    try {
        // The catalog is asked first, and a file in use is never passed to remove. A failed remove
        // counts only if the file still exists, so one that was already gone gives true.
        if (catalog().refersTo(path) || (!QFile::remove(path) && QFile::exists(path)))
            return false;
    } catch (const Error& error) {
        eventLog().LogWarning(error.message());
        return false;
    }
    // Reached only once the main file is gone, so a file that stays keeps its companion.
    if (withCompanion)
        SideFiles::remove(path, SideFile::Companion);
    return true;
}

// Runs after the commit, outside the lock. The log entry is written in any case, the notice only
// when another program is in control.
void PictureStore::announce(const QString& auditAction, const SavedPicture& saved,
                            const PictureContent& content)
{
    WriteLog(auditAction, fileNameOf(saved.path), saved.id.patient);
    if (!context_.siblings->ControlledByProgram())
        return;
    try {
        // Read back from the database, so that the notice carries the filing as stored, after any
        // merge or defaults, and not as requested.
        const StoredPicture picture = requirePicture(context_.ownConnection, saved.id);
        SavedPictureNotice notice{saved.id.patient, saved.id.number, picture.fileName,
                                  formatDate(picture.date.date()), content.noticeObjects};
        for (const Category& category : catalog().categories()) {
            if (picture.categories.contains(category.number))
                notice.categories.append({category.name, category.number});
        }
        context_.siblings->pictureSaved(notice);
    } catch (const Error& error) {
        // The picture is stored, and must not be reported as lost.
        eventLog().LogWarning(error.message());
    }
}

} // namespace orvand
