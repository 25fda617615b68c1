/*
 * Keeps files and rows in step with two lists: created_ holds what to delete if the work is
 * abandoned, retired_ what to delete once it is committed.
 */
#include "records/store/StoreTransaction.h"

#include "platform/files/Files.h"
#include "records/store/PictureCatalog.h"
#include "records/store/StoreFailures.h"

#include <QFile>

namespace orvand {

StoreTransaction::~StoreTransaction()
{
    // After a commit the list is empty and this does nothing.
    for (const QString& path : std::as_const(created_))
        QFile::remove(path);
}

bool StoreTransaction::create(const QString& path, QByteArrayView bytes)
{
    try {
        if (!createFileExclusively(path, bytes))
            return false;
    } catch (const Error& error) {
        throw writeFailure(error.message());
    }
    // Noted only on success, so that a file which already had the name is never deleted by the
    // destructor.
    created(path);
    return true;
}

void StoreTransaction::retire(const QString& file, const QStringList& sideFiles)
{
    retired_.append({file, sideFiles});
}

void StoreTransaction::commit()
{
    // Asked before the commit, while a failure can still undo everything. A file still in use
    // drops out together with its side files.
    retired_.removeIf([&](const Retired& old) { return PictureCatalog(db_).refersTo(old.file); });

    // A commit whose answer is lost may still have taken effect, so the new files must stay.
    created_.clear();
    // If this throws, the loop below is not reached and the old files stay.
    rows_.commit();

    for (const Retired& old : std::as_const(retired_)) {
        for (const QString& path : old.sideFiles + QStringList{old.file})
            QFile::remove(path);
    }
}

} // namespace orvand
