#include "core/patients/WarningNote.h"

#include "core/db/ChangedRow.h"
#include "platform/database/Transaction.h"

namespace orvand {

WarningNote loadWarningNote(Connection& db, int patient)
{
    const std::optional<Row> row =
        db.row("SELECT * FROM CAVE WHERE PATIENTNR = :patnr", {{"patnr", patient}});
    return row ? WarningNote{row->text("CAVE"), row->date("DATUM"), row->flag("ALLTID")} : WarningNote();
}

namespace {

Params columnsOf(const WarningNote& note)
{
    return {{"CAVE", note.text}, {"DATUM", note.showFrom}, {"ALLTID", note.always}};
}

} // namespace

void saveWarningNote(Connection& db, int patient, const WarningNote& note, const WarningNote& loaded)
{
    const Params key{{"PATIENTNR", patient}};
    Transaction work(db);
    // A patient without a note has an empty one, so that a note that another workstation has written
    // meanwhile counts as its change.
    db.upsert("CAVE", {}, key);
    ChangedRow("CAVE", key, columnsOf(loaded)).store(db, columnsOf(note));
    work.keep();
    db.commit();
}

} // namespace orvand
