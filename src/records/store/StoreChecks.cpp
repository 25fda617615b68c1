#include "records/store/StoreChecks.h"

#include "core/db/ChangedElsewhere.h"
#include "core/site/ArchiveTabRow.h"
#include "core/translation/Translation.h"
#include "platform/database/Connection.h"
#include "records/store/PictureCatalog.h"
#include "records/store/StoreFailures.h"

#include <QFileInfo>

namespace orvand {

using Kind = StoreError::Kind;

namespace {

[[noreturn]] void refuseGoneDirectory()
{
    throw storeError(Kind::NoDirectory,
                     "Den valda katalogen finns inte längre! Den kan ha raderats från en annan "
                     "arbetsstation.",
                     TranslateText("Ingenting sparades. Välj en annan katalog och försök igen."));
}

} // namespace

Directory requireDirectory(const QList<Directory>& directories, std::optional<int> number)
{
    const auto chosen = std::ranges::find_if(
        directories, [&](const Directory& directory) { return directory.number == number; });
    if (chosen != directories.end() && QFileInfo(chosen->path).isDir())
        return *chosen;
    // A choice from a list that another workstation has shortened since it was shown.
    if (chosen == directories.end() && number)
        refuseGoneDirectory();
    throw storeError(Kind::NoDirectory, "Felaktig katalog vald!");
}

void requirePatient(Connection& db, int patient)
{
    // Held until the store commits, so that the patient register waits to delete her and then counts the
    // new picture; the key share leaves her card free to change meanwhile.
    if (!db.exists("SELECT 1 FROM KUNDER WHERE PATIENTNR = :patient FOR KEY SHARE", {{"patient", patient}}))
        throw storeError(Kind::Gone, "Patienten finns inte längre i databasen!");
}

StoredPicture requirePicture(Connection& db, PictureId id)
{
    if (auto picture = PictureCatalog(db).picture(id))
        return *picture;
    throw pictureGone();
}

PictureVersion requireVersion(Connection& db, PictureId id)
{
    if (auto version = PictureCatalog(db).version(id))
        return *version;
    throw pictureGone();
}

namespace {

/// Each row stays locked until the filing commits, so that the register waits to delete it.
void requireCategoryRows(Connection& db, const QString& table, const QString& key,
                         const QList<int>& categories, const QString& alsoWhere = {})
{
    for (const int category : categories) {
        if (!db.exists(
                QString("SELECT 1 FROM %1 WHERE %2 = :category%3 FOR SHARE").arg(table, key, alsoWhere),
                {{"category", category}}))
            throw storeError(Kind::NoCategory,
                             "En vald kategori finns inte längre! Den kan ha raderats från en annan "
                             "arbetsstation.",
                             TranslateText("Ingenting sparades. Välj en annan kategori och försök igen."));
    }
}

} // namespace

void requireCategoriesExist(Connection& db, const QList<int>& categories)
{
    requireCategoryRows(db, "PATBILDKATEGORI", "KATNR", categories);
}

void requireVideoCategoriesExist(Connection& db, const QList<int>& categories)
{
    // The register deletes a video category by marking it, since clips keep their categories.
    requireCategoryRows(db, "VIDEOKATEGORIER", "LOPNR", categories, " AND DELETED = 'F'");
}

namespace {

void requireRowExists(Connection& db, const QString& table, const QString& key, int directory)
{
    if (!db.exists(QString("SELECT 1 FROM %1 WHERE %2 = :directory FOR SHARE").arg(table, key),
                   {{"directory", directory}}))
        refuseGoneDirectory();
}

} // namespace

void requirePictureDirectoryExists(Connection& db, int directory)
{
    requireRowExists(db, "PATBILDKATALOG", "BILDKATALOG", directory);
}

void requireVideoDirectoryExists(Connection& db, int directory)
{
    requireRowExists(db, "VIDEOKATALOGER", "LOPNR", directory);
}

void requireTab(Connection& db, int tab, const QString& shown)
{
    if (shown.isEmpty())
        return;
    try {
        requireArchiveTab(db, tab, shown, TabHold::Share);
    } catch (const ChangedElsewhere& refusal) {
        throw StoreError(Kind::Changed, refusal.message());
    }
}

QList<int> requireCategories(const QList<int>& codes)
{
    // Image groups use the higher codes for things that are not categories.
    constexpr int firstReservedCode = 32000;
    QList<int> categories;
    for (const int code : codes) {
        if (code < firstReservedCode && !categories.contains(code))
            categories.append(code);
    }
    if (categories.isEmpty())
        throw storeError(Kind::NoCategory, "Minst en kategori måste väljas!\rÄndra detta och försök igen.");
    return categories;
}

QList<int> patientsOf(const QList<PictureId>& ids)
{
    QList<int> patients;
    for (const PictureId& id : ids)
        patients.append(id.patient);
    return patients;
}

} // namespace orvand
