#include "core/patients/WarningNote.h"

namespace orvand {

WarningNote loadWarningNote(Connection& db, int patient)
{
    const std::optional<Row> row =
        db.row("SELECT * FROM CAVE WHERE PATIENTNR = :patnr", {{"patnr", patient}});
    return row ? WarningNote{row->text("CAVE"), row->date("DATUM"), row->flag("ALLTID")} : WarningNote();
}

void saveWarningNote(Connection& db, int patient, const WarningNote& note)
{
    db.upsert("CAVE", {{"CAVE", note.text}, {"DATUM", note.showFrom}, {"ALLTID", note.always}},
              {{"PATIENTNR", patient}});
    db.commit();
}

} // namespace orvand
