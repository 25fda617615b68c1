// The operations that leave a picture's content alone: moving, deleting, signing and choosing.
#include "records/store/PictureStore.h"

#include "core/context/CurrentUser.h"

#include "core/audit/AuditLog.h"
#include "core/context/ModuleContext.h"
#include "core/patients/Patient.h"
#include "core/site/FieldCounters.h"
#include "core/translation/Translation.h"
#include "platform/files/Files.h"
#include "records/store/ArchiveLock.h"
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

// Reads the whole file into memory before the move. A read error becomes a FileFailure that names
// both the old path and the intended one, because to the user the rename is what failed.
QByteArray readForMove(const QString& path, const QString& target)
{
    try {
        return readFile(path);
    } catch (const Error& error) {
        throw StoreError(Kind::FileFailure, TranslateText("Det gick inte att döpa om filen ") + path + ' ' +
                                                TranslateText("till") + ' ' + target + "!\r\r" +
                                                error.message());
    }
}

} // namespace

// All pictures move in one transaction, so a throw from any of them leaves the whole list on its
// former tabs. The lock comes first and covers the patient of each picture in the list.
void PictureStore::moveToTab(const QList<PictureId>& pictures, int tab, const QString& shown)
{
    requireWriteRight();
    Connection& db = context_.ownConnection;
    const ArchiveLock lock(db, patientsOf(pictures));
    Transaction transaction(db);
    for (const PictureId& id : pictures)
        PictureRows(db, id).setTab(tab, shown);
    transaction.commit();
}

// Gives the picture a number under the other patient and returns that new id; the id passed in no
// longer names it. When the patient is the same already, the id comes back unchanged before any
// lock is taken or file read.
PictureId PictureStore::moveToPatient(PictureId id, int patient)
{
    // The user may have been made another type elsewhere since the log-in.
    confirmBeforeWriting(context_);
    if (!context_.isSystemUser())
        throw storeError(Kind::NotAllowed, "Endast System-användare får flytta bilder!");
    requireWriteRight();
    if (patient == id.patient)
        return id;

    Connection& db = context_.ownConnection;
    // Both patients are locked, since one loses a picture and the other has a number taken. The
    // transaction is declared after the lock and so ends before it: if something throws, new files
    // are cleaned up while the lock is still held.
    const ArchiveLock lock(db, {id.patient, patient});
    StoreTransaction transaction(db);
    requirePatient(db, patient);
    const StoredPicture picture = requirePicture(db, id);
    const QString from = pathOnDisk(picture.path);
    // The file stays in its directory and only its name changes: 12_3.jpg, moved to patient 40 as
    // number 5, becomes 40_5.jpg.
    const QString folder = QFileInfo(from).path() + u'/';
    const QString extension = extensionOf(picture.fileName);
    // The target name built here serves only the error text. The number and path that count are
    // those that claimNumber returns.
    const QByteArray bytes = readForMove(
        from, folder + pictureFileName({patient, PictureRows::nextNumber(db, patient)}, extension));

    const auto [target, to] = claimNumber(transaction, db, patient, folder, extension, bytes);
    // Nothing is deleted yet. The commit deletes the old file if no row refers to it by then, so
    // the row has to be moved to the new name first.
    transaction.retire(from, copySideFiles(transaction, from, to));
    PictureRows rows(db, id);
    rows.moveTo(target, fileNameOf(to));
    rows.redirectVisitSlots(from, "");
    transaction.commit();
    return target;
}

// Shared by pictures, through requireRemovable, and by videos. Read-only use refuses the delete
// even for a user who holds the right.
void PictureStore::requireDeleteRight() const
{
    // The right may have been cut elsewhere since the log-in, and a delete's own statements come
    // after this check, too late to stop it.
    confirmBeforeWriting(context_);
    if (context_.isReadOnly() || !context_.user.UserhasDeleteDicomDirRights)
        throw storeError(Kind::NotAllowed, "Du har inte rättighet att radera bilder!");
}

// Checks the general right first, then that the picture exists, then its signature. A signed
// picture needs UserhasDeleteProcessing as well, so a user with only the general right can delete
// unsigned ones. Returns the signature, or no value when there is none.
std::optional<Signature> PictureStore::requireRemovable(PictureId id) const
{
    requireDeleteRight();
    const auto signature = requirePicture(context_.ownConnection, id).signature;
    if (signature && !context_.user.UserhasDeleteProcessing) {
        throw StoreError(Kind::Signed,
                         TranslateText("Bilden är signerad av ") + signature->signer +
                             TranslateText(" och kan bara raderas av någon med tillräckliga rättigheter!"));
    }
    return signature;
}

void PictureStore::remove(PictureId id)
{
    Connection& db = context_.ownConnection;
    StoredPicture picture;
    {
        // The block ends the transaction and the lock before the log entry and the notice below,
        // which are thus reached only after a successful commit. The picture is declared outside
        // it because both need the file name.
        const ArchiveLock lock(db, {id.patient});
        // Checked under the patient's lock, which SignImages takes too, so that no signature can
        // arrive between this check and the delete.
        requireRemovable(id);
        picture = requirePicture(db, id);
        // Asked before the transaction opens, so a refusal has nothing to undo.
        if (!context_.siblings->canDeletePicture(id.patient, id.number, picture.fileName))
            throw storeError(Kind::NotAllowed, "Får ej radera bilden!");

        StoreTransaction transaction(db);
        PictureRows rows(db, id);
        // The row must go before the commit asks whether any row still refers to the file;
        // otherwise the file would be kept.
        rows.remove();
        // Only a picture without a path skips this. A path whose file is missing comes back
        // unchanged, and removing it later simply does nothing.
        if (const QString path = pathOnDisk(picture.path); !path.isEmpty()) {
            rows.redirectVisitSlots(path, "");
            QStringList sideFiles;
            for (const FoundSideFile& sideFile : sideFilesOf(path))
                sideFiles.append(sideFile.path);
            transaction.retire(path, sideFiles);
        }
        transaction.commit();
    }
    WriteLog("Raderat", picture.fileName, id.patient);
    context_.siblings->pictureDeleted(id.patient, id.number, picture.fileName);
}

// Returns how many pictures were signed. Those deleted elsewhere are passed over without an error,
// so of three pictures with one gone the result is at most 2.
int PictureStore::SignImages(const QList<PictureId>& pictures)
{
    confirmBeforeWriting(context_);
    if (context_.isReadOnly() || !context_.user.UserHasSignRights)
        throw signingRefused();
    Connection& db = context_.ownConnection;
    const ArchiveLock lock(db, patientsOf(pictures));
    Transaction transaction(db);
    int count = 0;
    for (const PictureId& id : pictures) {
        PictureRows rows(db, id);
        count += rows.exist() && rows.sign(context_.user.currentUser);
    }
    transaction.commit();
    return count;
}

// The picture is looked up only for the error thrown when it is gone; the patient's photo is then
// set by number.
void PictureStore::setDefaultPicture(PictureId id)
{
    requireWriteRight();
    Connection& db = context_.ownConnection;
    const ArchiveLock lock(db, {id.patient});
    requirePicture(db, id);
    setPatientPhoto(db, id.patient, id.number);
}

// The photo is set by number, so a DICOM image first needs a row that ties its UID to one. An
// image chosen before keeps the number it got then. Row and photo are committed together, so the
// photo cannot point to a row that was never stored.
void PictureStore::setDefaultDicomPicture(int patient, const QString& sopInstanceUid)
{
    requireWriteRight();
    Connection& db = context_.ownConnection;
    const ArchiveLock lock(db, {patient});
    Transaction transaction(db);
    const Params object{{"PATIENTNR", patient}, {"SOPINSTANCEUID", sopInstanceUid}};
    int number = db.integer(
        "SELECT LOPNR FROM DICOMBILDER WHERE PATIENTNR = :PATIENTNR AND SOPINSTANCEUID = :SOPINSTANCEUID",
        object);
    if (number == 0) {
        // New numbers are always below zero, which leaves 0 free to mean "not found" above. A
        // lowest number of -3 gives -4; a lowest of 5, or no rows at all, gives -1.
        number = db.integer("SELECT LEAST(0, MIN(LOPNR)) - 1 FROM DICOMBILDER WHERE PATIENTNR = :patient",
                            {{"patient", patient}});
        db.insert("DICOMBILDER", object + Params{{"LOPNR", number}});
    }
    setPatientPhoto(db, patient, number);
    transaction.commit();
}

// The slot picks the column, so slot 2 writes BILD2. A row is inserted only when the update
// matched none, and not for an empty picture, as there is then nothing to clear.
void PictureStore::setVisitPicture(int patient, int registration, int slot, const QString& picture)
{
    requireWriteRight();
    Connection& db = context_.ownConnection;
    const ArchiveLock lock(db, {patient});
    const Params key{{"PATIENTNR", patient}, {"KATNR", registration}};
    const Params value{{"BILD" + QString::number(slot), picture}};
    if (db.update("BESBILDER", value, key) == 0 && !picture.isEmpty())
        db.insert("BESBILDER", key + value);
}

// Returns one number for each name, in the order given, and creates the categories that are
// missing.
QList<int> PictureStore::categoryNumbers(const QStringList& names)
{
    Connection& db = context_.ownConnection;
    // No patient has the number 0, so its lock can stand for the list of categories.
    const ArchiveLock lock(db, {0});
    QList<int> numbers;
    for (const QString& given : names) {
        // Cut to the column's width before the search, because that is how it is stored. Searching
        // for the full text of an overlong name would miss its row and add another on each call.
        const Param name("KATEGORI", fittedText(db, "PATBILDKATEGORI", "KATEGORI", given));
        auto number =
            db.row("SELECT KATNR FROM PATBILDKATEGORI WHERE KATEGORI = :KATEGORI ORDER BY 1", {name});
        if (number) {
            numbers.append(number->integer("KATNR"));
            continue;
        }
        // Asked only when a category must be created, so a user without the write right can still
        // look up existing names.
        requireWriteRight();
        numbers.append(NextFieldCounter(db, "patbildkategori", "katnr"));
        db.insert("PATBILDKATEGORI", {{"KATNR", numbers.last()}, name});
    }
    return numbers;
}

} // namespace orvand
