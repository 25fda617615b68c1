/*
 * Reads a patient's pictures and videos, and the folders and categories they are filed in, from
 * the database into plain structs; nothing here writes to a table. Full reads build their
 * conditions with narrowing(), and gathered() then folds the joined rows, one per category, into
 * one item per number. listing() is a lighter way to the same pictures, which leaves out
 * categories and exposure and removes repeated rows itself. Paths are put together from the
 * folder's row and the file name.
 */
#include "records/store/PictureCatalog.h"

#include "core/log/EventLog.h"
#include "core/settings/SettingDeclarations.h"
#include "platform/database/Connection.h"
#include "platform/files/Files.h"
#include "records/store/StoredFiles.h"
#include "records/store/StoredPath.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace orvand {

namespace {

/// The conditions on a table that is called T.
QString narrowing(Params& params, std::optional<int> tab, std::optional<int> number)
{
    // The caller must have bound :patient already; the other values are added to `params` here, so
    // this has to run before the query does. The text ends in the sort order, which callers may
    // lengthen with more columns but not with conditions.
    QString sql = " WHERE T.PATIENTNR = :patient";
    if (tab) {
        // Rows without a tab belong to tab 0.
        sql += " AND COALESCE(T.BILDFLIK, 0) = :tab";
        params.append({"tab", *tab});
    }
    if (number) {
        sql += " AND T.LOPNR = :number";
        params.append({"number", *number});
    }
    // PostgreSQL puts nulls first in a descending sort, so without NULLS LAST the undated rows
    // would lead.
    return sql + " ORDER BY T.DATUM DESC NULLS LAST, T.LOPNR DESC";
}

StoredPicture pictureFrom(const Row& row, int patient)
{
    // listing() cuts and trims the name in the same way, so that both lead to the same path.
    const QString name = row.text("BILDNAMN").left(100).trimmed();
    // Exposure values that are null in the database stay empty instead of turning into 0, and a
    // signature is made only when the flag is set, whatever the signer's columns hold. Categories
    // and analysis are filled in later by gathered() and readPictures().
    return {.id = {patient, row.integer("LOPNR")},
            .fileName = name,
            .path = storedPath(row.text("BILDKATDIR"), name),
            .directory = row.integer("BILDKATALOG"),
            .tab = row.integer("BILDFLIK"),
            .date = row.dateTime("DATUM"),
            .note = row.text("ANTECKNING"),
            .savedBy = row.text("SPARADAV"),
            .exposure = {.resolution = row.optionalInteger("RESOLUTION"),
                         .zoom = row.isNull("ZOOM") ? std::nullopt : std::optional(row.real("ZOOM")),
                         .ma = row.optionalInteger("MA"),
                         .ms = row.optionalInteger("MS"),
                         .kv = row.optionalInteger("KV"),
                         .modality = row.text("MODALITY"),
                         .bitmapSizes = row.optionalInteger("BITMAPSIZES")},
            .signature = row.flag("SIGNERAD")
                             ? std::optional(Signature{row.text("SIGNER"), row.dateTime("SIGNDATUM")})
                             : std::nullopt};
}

// FOLDER is the joined path under another name, because the video's own KATALOG column holds the
// folder's number.
StoredVideo videoFrom(const Row& row, int patient)
{
    const QString name = row.text("FILNAMN").trimmed();
    return {.id = {patient, row.integer("LOPNR")},
            .fileName = name,
            .path = storedPath(row.text("FOLDER"), name),
            .directory = row.integer("KATALOG"),
            .tab = row.integer("BILDFLIK"),
            .date = row.dateTime("DATUM"),
            .note = row.text("ANT"),
            .device = row.text("MODALITY")};
}

/// There is one row per category; this makes one item per number.
template <class Item>
QList<Item> gathered(const Rows& rows, int patient, Item (*itemFrom)(const Row&, int))
{
    // `places` maps a number to its index in `items`, so the rows of one item need not be
    // adjacent, and an index stays valid while the list grows. The first row settles everything
    // but the categories: rows (7, category 1), (9, none), (7, category 2) give item 7 with 1 and
    // 2, and item 9 with none.
    QList<Item> items;
    QHash<int, qsizetype> places;
    for (const Row& row : rows) {
        auto place = places.constFind(row.integer("LOPNR"));
        if (place == places.cend()) {
            items.append(itemFrom(row, patient));
            place = places.insert(items.last().id.number, items.size() - 1);
        }
        // Null comes from an item without a category.
        if (const auto category = row.optionalInteger("CATEGORY"))
            items[*place].categories.append(*category);
    }
    return items;
}

/// The newest analysis of each picture. The tables are another program's, and may be missing.
QHash<int, Analysis> analyses(Connection& db, int patient)
{
    QHash<int, Analysis> found;
    try {
        for (const Row& row : db.rows("SELECT P.BILDNR, ISPROGNOS FROM PATANALYSER P "
                                      "JOIN ANALYSER A ON A.LOPNR = P.ANALYS "
                                      "WHERE P.PATIENTNR = :patient ORDER BY DATUM NULLS FIRST",
                                      {{"patient", patient}})) {
            // The rows come oldest first, so a later one overwrites an earlier one and the newest
            // remains; NULLS FIRST makes undated analyses yield to dated ones.
            found[row.integer("BILDNR")] =
                row.text("ISPROGNOS") == "B" ? Analysis::Prognosis : Analysis::Analysed;
        }
    } catch (const DatabaseError& error) {
        // A failed query is only logged, so the pictures can still be listed, with Analysis::None.
        eventLog().LogWarning(error.message());
    }
    return found;
}

// Columns are read by position: the query must select the number first and the path second.
QList<Directory> directoriesOf(Connection& db, const QString& sql)
{
    QList<Directory> directories;
    for (const Row& row : db.rows(sql))
        directories.append({row.at(0).toInt(), directoryPath(row.at(1).toString())});
    return directories;
}

QList<Category> categoriesOf(Connection& db, const QString& sql)
{
    QList<Category> categories;
    for (const Row& row : db.rows(sql))
        categories.append({row.at(0).toInt(), row.at(1).toString()});
    return categories;
}

template <class Item>
std::optional<Item> firstOf(const QList<Item>& items)
{
    return items.isEmpty() ? std::nullopt : std::optional(items.first());
}

// Falls back on the first directory in the order given, so the caller's sorting decides: standard
// 5 among 2 and 3 gives 2. Nothing comes back only when the list is empty.
std::optional<Directory> standardAmong(const QList<Directory>& directories, int standard)
{
    const auto found = std::ranges::find(directories, standard, &Directory::number);
    return found != directories.end() ? *found : firstOf(directories);
}

} // namespace

QList<ListedPicture> PictureCatalog::listing(int patient, int tab, std::optional<int> atMost) const
{
    // Without a limit the largest int stands in, so that one query text serves both cases.
    Params params{{"patient", patient}, {"most", atMost.value_or(std::numeric_limits<int>::max())}};
    // DISTINCT ON needs an ORDER BY that begins with the same columns, which narrowing() supplies.
    // The added KATEGORI settles which of a picture's category rows is kept: the one that sorts
    // first. The limit applies after that, so several categories do not use up several places.
    const QString newest = "SELECT DISTINCT ON (T.DATUM, T.LOPNR) T.PATIENTNR, T.LOPNR, T.BILDNAMN, "
                           "T.BILDKATALOG, T.DATUM, T.ANTECKNING FROM PATBILDER T" +
                           narrowing(params, tab, {}) + ", T.KATEGORI LIMIT :most";
    // The limit is inside the subquery, so only the rows that are kept get joined. A join need not
    // preserve their order, hence the second ORDER BY. The date is cast to text without its time
    // of day, and the loop below reads the columns by position.
    const QString sql =
        "SELECT N.LOPNR, N.BILDNAMN, D.BILDKATDIR, CAST(CAST(N.DATUM AS date) AS text), N.ANTECKNING, "
        "X.SPARADAV FROM (" +
        newest +
        ") N LEFT JOIN PATBILDKATALOG D ON D.BILDKATALOG = N.BILDKATALOG "
        "LEFT JOIN PATBILDEREXTRA X ON X.PATIENTNR = N.PATIENTNR AND X.LOPNR = N.LOPNR "
        "ORDER BY N.DATUM DESC NULLS LAST, N.LOPNR DESC";
    const QHash<int, Analysis> analysed = analyses(connection_, patient);
    QList<ListedPicture> pictures;
    QSet<int> listed;
    for (const Row& row : connection_.rows(sql, params)) {
        // The rows of one picture may differ in their dates.
        const int number = row.at(0).toInt();
        // The newest row comes first, so a picture with several dates is listed under its latest.
        if (listed.contains(number))
            continue;
        listed.insert(number);
        const QString name = row.at(1).toString().left(100).trimmed();
        pictures.append({.id = {patient, number},
                         .fileName = name,
                         .path = storedPath(row.at(2).toString(), name),
                         .date = row.at(3).toString(),
                         .note = row.at(4).toString(),
                         .savedBy = row.at(5).toString(),
                         .analysis = analysed.value(number, Analysis::None)});
    }
    return pictures;
}

QList<StoredPicture> PictureCatalog::readPictures(int patient, std::optional<int> tab,
                                                  std::optional<int> number) const
{
    Params params{{"patient", patient}};
    // Building the text also adds the tab and the number to `params`, so it must come before the
    // query. The left joins keep pictures whose folder, extra data or signer has no row. KATEGORI
    // at the end of the sort puts the categories of one date in order.
    const QString sql =
        "SELECT T.LOPNR, T.BILDNAMN, T.BILDKATALOG, T.BILDFLIK, T.DATUM, T.ANTECKNING, "
        "T.KATEGORI AS CATEGORY, D.BILDKATDIR, X.SPARADAV, X.RESOLUTION, X.ZOOM, X.MA, X.MS, X.KV, "
        "X.MODALITY, X.BITMAPSIZES, X.SIGNERAD, X.SIGNDATUM, V.VARDGIVARE AS SIGNER FROM PATBILDER T "
        "LEFT JOIN PATBILDKATALOG D ON D.BILDKATALOG = T.BILDKATALOG "
        "LEFT JOIN PATBILDEREXTRA X ON X.PATIENTNR = T.PATIENTNR AND X.LOPNR = T.LOPNR "
        "LEFT JOIN VARDGIVARE V ON V.VARDGIVARENR = X.VARDGIVARE" +
        narrowing(params, tab, number) + ", T.KATEGORI";
    QList<StoredPicture> pictures = gathered(connection_.rows(sql, params), patient, pictureFrom);
    // One query covers the patient's analyses, instead of one for each picture.
    const QHash<int, Analysis> analysed = analyses(connection_, patient);
    for (StoredPicture& picture : pictures)
        picture.analysis = analysed.value(picture.id.number, Analysis::None);
    return pictures;
}

QList<StoredVideo> PictureCatalog::readVideos(int patient, std::optional<int> tab,
                                              std::optional<int> number) const
{
    Params params{{"patient", patient}};
    // Each category adds a row through PATVIDEOKATS, whereas a picture's category is in its own
    // row; gathered() handles both through the shared name CATEGORY.
    const QString sql = "SELECT T.*, D.KATALOG AS FOLDER, K.KATEGORILOPNR AS CATEGORY FROM PATVIDEOS T "
                        "LEFT JOIN VIDEOKATALOGER D ON D.LOPNR = T.KATALOG "
                        "LEFT JOIN PATVIDEOKATS K ON K.PATIENTNR = T.PATIENTNR AND K.LOPNR = T.LOPNR" +
                        narrowing(params, tab, number) + ", K.KATEGORILOPNR";
    return gathered(connection_.rows(sql, params), patient, videoFrom);
}

QList<StoredPicture> PictureCatalog::pictures(int patient, std::optional<int> tab) const
{
    return readPictures(patient, tab, {});
}

std::optional<StoredPicture> PictureCatalog::picture(PictureId id) const
{
    // The picture may have several rows, but gathered() has made them one item with all its
    // categories.
    return firstOf(readPictures(id.patient, {}, id.number));
}

// Describes row, file and annotations at one time, for mergeWithPresent to compare with a later
// reading. The annotations become their count and a checksum, so a picture without any gives "0/".
// Nothing comes back when the picture has no row.
std::optional<PictureVersion> PictureCatalog::version(PictureId id) const
{
    // The rows' own text, so that any change of a blob counts; one query, however many there are.
    const QString annotations = connection_.text(
        "SELECT COUNT(*) || '/' || COALESCE(md5(string_agg(LOPNR || '/' || COALESCE(CLASSTYPENAME, '') || "
        "'/' || COALESCE(NAMN, '') || '/' || COALESCE(md5(KOMPONENTDATA), ''), '|' ORDER BY LOPNR)), '') "
        "FROM PATBILDERDRAWLAYER WHERE PATIENTNR = :patient AND BILDLOPNR = :number",
        {{"patient", id.patient}, {"number", id.number}});
    std::optional<StoredPicture> stored = picture(id);
    if (!stored)
        return std::nullopt;
    // Sorted, so that two versions with the same categories compare equal: rows with different
    // dates would otherwise affect the order.
    std::ranges::sort(stored->categories);
    return PictureVersion{*stored, fileStamp(pathOnDisk(stored->path)), annotations};
}

QList<StoredVideo> PictureCatalog::videos(int patient, std::optional<int> tab) const
{
    return readVideos(patient, tab, {});
}

std::optional<StoredVideo> PictureCatalog::video(PictureId id) const
{
    return firstOf(readVideos(id.patient, {}, id.number));
}

bool PictureCatalog::refersTo(const QString& path) const
{
    // The query finds rows by file name alone, among pictures and videos alike. The same name may
    // occur in several folders, so the full paths are compared afterwards: a/x.jpg is not in use
    // just because b/x.jpg is.
    const Rows rows = connection_.rows(
        "SELECT D.BILDKATDIR FROM PATBILDER T JOIN PATBILDKATALOG D ON D.BILDKATALOG = T.BILDKATALOG "
        "WHERE T.BILDNAMN = :name UNION ALL "
        "SELECT D.KATALOG FROM PATVIDEOS T JOIN VIDEOKATALOGER D ON D.LOPNR = T.KATALOG "
        "WHERE T.FILNAMN = :name",
        {{"name", fileNameOf(path)}});
    return std::ranges::any_of(rows, [&](const Row& row) {
        return isSameFile(storedPath(row.at(0).toString(), fileNameOf(path)), path);
    });
}

QList<Directory> PictureCatalog::directories() const
{
    // Sorted by number, so standardDirectory() falls back on the lowest one.
    return directoriesOf(connection_, "SELECT BILDKATALOG, BILDKATDIR FROM PATBILDKATALOG ORDER BY 1");
}

std::optional<Directory> PictureCatalog::standardDirectory() const
{
    return standardAmong(directories(), settings::standardPictureFolder.numberFrom(connection_));
}

bool PictureCatalog::isPictureDirectory(const QString& folder) const
{
    return std::ranges::any_of(directories(), [&](const Directory& directory) {
        // The folder goes through directoryPath() as the stored ones did, so that both sides have
        // the same form.
        return isSameFile(directory.path, directoryPath(folder));
    });
}

QList<Category> PictureCatalog::categories() const
{
    // Categories without a sort number come first, and the name settles ties.
    return categoriesOf(connection_,
                        "SELECT KATNR, KATEGORI FROM PATBILDKATEGORI ORDER BY SORTNR NULLS FIRST, KATEGORI");
}

QList<Directory> PictureCatalog::videoDirectories() const
{
    // Sorted by path, so here the fallback for the standard is the first path and not the lowest
    // number.
    return directoriesOf(connection_, "SELECT LOPNR, KATALOG FROM VIDEOKATALOGER ORDER BY KATALOG");
}

std::optional<Directory> PictureCatalog::standardVideoDirectory() const
{
    return standardAmong(videoDirectories(), settings::standardVideoFolder.numberFrom(connection_));
}

QList<Category> PictureCatalog::videoCategories(const QList<int>& alsoDeleted) const
{
    QList<Category> categories;
    // A deleted category is included only when its number is in `alsoDeleted`, so that a video
    // still filed under it can show its name. An empty list gives just the current ones.
    for (const Row& row : connection_.rows("SELECT LOPNR, KATEGORI FROM VIDEOKATEGORIER WHERE DELETED = 'F' "
                                           "OR LOPNR = ANY(:held) ORDER BY SORTNR NULLS FIRST, LOPNR",
                                           {{"held", alsoDeleted}}))
        categories.append({row.integer("LOPNR"), row.text("KATEGORI")});
    return categories;
}

std::array<QString, 3> PictureCatalog::visitPictures(int patient, int registration) const
{
    const auto row = connection_.row(
        "SELECT BILD1, BILD2, BILD3 FROM BESBILDER WHERE PATIENTNR = :patient AND KATNR = :registration",
        {{"patient", patient}, {"registration", registration}});
    // No row gives three null strings, so the caller gets three entries either way.
    if (!row)
        return {};
    return {row->text("BILD1"), row->text("BILD2"), row->text("BILD3")};
}

} // namespace orvand
