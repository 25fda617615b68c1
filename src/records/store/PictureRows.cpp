/*
 * Writes the rows of one picture, which patient and number identify across PATBILDER,
 * PATBILDEREXTRA and PATBILDERDRAWLAYER. A number comes from nextNumber, and file then writes the
 * main rows that setFile and setTab later update. Both moveTo and remove end in giveUpNumber,
 * which records the number as spent, and nextNumber reads that record so as not to hand it out
 * again. Nothing here commits, so a throw midway leaves it to the caller's transaction to undo the
 * earlier statements.
 */
#include "records/store/PictureRows.h"

#include "core/db/Catalogue.h"
#include "records/store/SpentNumbers.h"
#include "records/store/StoreChecks.h"
#include "records/store/StoredFiles.h"

namespace orvand {

QString fittedText(Connection& db, const QString& table, const QString& column, const QString& text)
{
    // A column without a known width leaves the text whole. With a width of 10, a text of 14
    // characters loses its last four.
    return text.isEmpty() ? text : text.left(columnWidths(db, table).value(column, int(text.size())));
}

int PictureRows::nextNumber(Connection& db, int patient)
{
    QString sql = "SELECT GREATEST(0, (SELECT MAX(LOPNR) FROM PATBILDER WHERE PATIENTNR = :patient), "
                  "(SELECT MAX(LOPNR) FROM PATBILDEREXTRA WHERE PATIENTNR = :patient), "
                  "(SELECT MAX(BILDLOPNR) FROM PATBILDERDRAWLAYER WHERE PATIENTNR = :patient), "
                  "(SELECT MAX(PATSTATUS) FROM KUNDER WHERE PATIENTNR = :patient)";
    // Not every database has this table, and naming a missing one would make the whole query fail.
    // The parenthesis that closes GREATEST is therefore added afterwards.
    if (checkIfTableExists(db, "PATANALYSER"))
        sql += ", (SELECT MAX(BILDNR) FROM PATANALYSER WHERE PATIENTNR = :patient)";
    // Rows alone would forget a removed picture. If the highest number in the rows is 7 but 9 has
    // been spent, the result is 10.
    return std::max(db.integer(sql + ")", {{"patient", patient}}),
                    SpentNumbers::ofPictures(db).highest(patient)) +
           1;
}

bool PictureRows::exist()
{
    return db_.exists("SELECT 1 FROM PATBILDER WHERE PATIENTNR = :PATIENTNR AND LOPNR = :LOPNR", key());
}

void PictureRows::file(const Filing& filing, const QString& fileName)
{
    const Params shared =
        key() + Params{{"BILDFLIK", filing.tab},
                       {"BILDNAMN", fileName},
                       {"BILDKATALOG", filing.directory},
                       {"DATUM", filing.date},
                       {"ANTECKNING", fittedText(db_, "PATBILDER", "ANTECKNING", filing.note)},
                       {"TMBLEFT", 0},
                       {"TMBTOP", 0},
                       {"TMBWIDTH", 0},
                       {"TMBHEIGHT", 0}};
    // All checks come before the old rows are removed. An empty category list would leave the
    // picture without any row, so callers fill the list first.
    requireCategoriesExist(db_, filing.categories);
    requireTab(db_, filing.tab, filing.tabName);
    if (filing.directory)
        requirePictureDirectoryExists(db_, *filing.directory);
    db_.remove("PATBILDER", key());
    // Categories 3 and 5 give two rows that differ only in KATEGORI.
    for (const int category : filing.categories)
        db_.insert("PATBILDER", shared + Params{{"KATEGORI", category}});
}

void PictureRows::setFile(int directory, const QString& fileName)
{
    requirePictureDirectoryExists(db_, directory);
    db_.update("PATBILDER", {{"BILDKATALOG", directory}, {"BILDNAMN", fileName}}, key());
}

void PictureRows::setTab(int tab, const QString& shown)
{
    requireTab(db_, tab, shown);
    db_.update("PATBILDER", {{"BILDFLIK", tab}}, key());
}

void PictureRows::setExtras(const QString& savedBy, const std::optional<Exposure>& exposure)
{
    const auto fitted = [&](const char* column, const QString& text) {
        return Param(column, fittedText(db_, "PATBILDEREXTRA", column, text));
    };
    Params values{fitted("SPARADAV", savedBy)};
    if (exposure) {
        values += Params{{"RESOLUTION", exposure->resolution},
                         {"ZOOM", exposure->zoom},
                         {"MA", exposure->ma},
                         {"MS", exposure->ms},
                         {"KV", exposure->kv},
                         fitted("MODALITY", exposure->modality)};
        // Without a value the column is left out of the statement, rather than written as empty.
        if (exposure->bitmapSizes)
            values.append({"BITMAPSIZES", exposure->bitmapSizes});
    }
    db_.upsert("PATBILDEREXTRA", values, key());
}

bool PictureRows::sign(int caregiver)
{
    // The first signature stands: a second call changes neither its date nor its caregiver.
    if (db_.exists("SELECT 1 FROM PATBILDEREXTRA WHERE PATIENTNR = :PATIENTNR AND LOPNR = :LOPNR "
                   "AND SIGNERAD = 'T'",
                   key()))
        return false;
    db_.upsert("PATBILDEREXTRA",
               {{"SIGNERAD", true}, {"SIGNDATUM", QDateTime::currentDateTime()}, {"VARDGIVARE", caregiver}},
               key());
    return true;
}

void PictureRows::moveTo(PictureId target, const QString& fileName)
{
    // Supplies the keys of the new owner. This object keeps the old id, so giveUpNumber below
    // still retires the number that was left.
    const PictureRows moved(db_, target);
    db_.update("PATBILDER", moved.key() + Params{{"BILDNAMN", fileName}}, key());
    db_.update("PATBILDEREXTRA", moved.key(), key());
    db_.update("PATBILDERDRAWLAYER", moved.layerKey(), layerKey());
    giveUpNumber();
}

void PictureRows::remove()
{
    db_.remove("PATBILDER", key());
    db_.remove("PATBILDEREXTRA", key());
    db_.remove("PATBILDERDRAWLAYER", layerKey());
    giveUpNumber();
}

void PictureRows::giveUpNumber()
{
    SpentNumbers::ofPictures(db_).add(id_);
    // PATSTATUS can hold a picture number. It is reset only if it holds this one, so another
    // choice survives.
    db_.execute("UPDATE KUNDER SET PATSTATUS = 0 WHERE PATIENTNR = :PATIENTNR AND PATSTATUS = :LOPNR", key());
}

void PictureRows::redirectVisitSlots(const QString& from, const QString& to)
{
    // An empty slot would equal an empty `from`, and every unused slot would then be filled with
    // `to`.
    if (from.isEmpty())
        return;
    const Param patient("PATIENTNR", id_.patient);
    for (const Row& row : db_.rows("SELECT * FROM BESBILDER WHERE PATIENTNR = :PATIENTNR", {patient})) {
        for (const char* slot : {"BILD1", "BILD2", "BILD3"}) {
            const QString shown = row.text(slot);
            // The text comparison comes first; isSameFile then catches the same file under another
            // spelling of its path.
            if (shown.compare(from, Qt::CaseInsensitive) == 0 || isSameFile(shown, from))
                db_.update("BESBILDER", {{slot, to}}, {patient, {"KATNR", row.value("KATNR")}});
        }
    }
}

} // namespace orvand
