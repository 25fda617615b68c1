// What the picture store makes sure of before it writes. Each throws StoreError.
#pragma once

#include "records/store/StoreRequests.h"

namespace orvand {

/// The directory of that number, which must be a folder that exists.
Directory requireDirectory(const QList<Directory>& directories, std::optional<int> number);
/// Inside the store's transaction, as for the categories below.
void requirePatient(Connection& db, int patient);
StoredPicture requirePicture(Connection& db, PictureId id);
PictureVersion requireVersion(Connection& db, PictureId id);
/// Inside the transaction that files the picture under them: they are held until its end, so that the
/// register cannot delete one under a picture that is being filed.
void requireCategoriesExist(Connection& db, const QList<int>& categories);
void requireVideoCategoriesExist(Connection& db, const QList<int>& categories);
/// The same for the directory row of a picture or video, so that the register deletes no directory
/// that a file is being put in.
void requirePictureDirectoryExists(Connection& db, int directory);
void requireVideoDirectoryExists(Connection& db, int directory);
/// Held as the categories are. With an empty name any tab goes, as for the fixed ones, which keep
/// their places.
void requireTab(Connection& db, int tab, const QString& shown);
/// The codes that are real categories, once each; there must be one.
QList<int> requireCategories(const QList<int>& codes);

QList<int> patientsOf(const QList<PictureId>& ids);

} // namespace orvand
