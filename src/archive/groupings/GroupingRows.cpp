/*
 * Loads and saves a grouping as one head row and one row for each panel, with the panel's place in
 * the list as LOPNR. panelOf and columnsOf are counterparts: part of a panel travels in the stream
 * in PANEL, the rest in separate columns, and a field added to one needs its match in the other.
 * saveGrouping writes the head first, then the panels where needed, and commits at the very end.
 */
#include "archive/groupings/GroupingRows.h"

#include "archive/groupings/PanelStream.h"
#include "core/db/ChangedRow.h"
#include "core/site/SiteSettings.h"
#include "platform/database/Connection.h"
#include "platform/database/Transaction.h"

namespace orvand {
namespace {

// Goes into FLIKNR when a grouping is inserted. headOf leaves that column out, so later saves do
// not touch it.
constexpr int kShown = -1;

GroupPanel panelOf(const Row& row)
{
    GroupPanel panel = readPanelStream(row.bytes("PANEL"));
    // Set after the stream is read, so that the column wins over the tag the stream may also hold.
    // Null stands for kCurrentTab, just as columnsOf writes it.
    panel.BildFlik = row.optionalInteger("BILDFLIK").value_or(GroupPanel::kCurrentTab);
    panel.Filtyp = safeFileType(row.text("FILTYP"));
    panel.DicomServer = row.integer("DICOMSERVER");
    panel.Modality = row.text("MODALITY");
    panel.SopKlass = row.text("SOPCLASS");
    panel.StudyDesc = row.text("STUDYDESCRIPTION");
    panel.Efterbehandling = row.integer("EFTERBEHANDLING");
    return panel;
}

QVariant nullUnless(bool wanted, const QVariant& value)
{
    return wanted ? value : QVariant();
}

Params columnsOf(const GroupPanel& panel)
{
    // Checked on the way out as well as on the way in: a type such as "a/b" is stored as null.
    const QString fileType = safeFileType(panel.Filtyp);
    return {{"PANEL", writePanelStream(panel)},
            {"BILDFLIK", nullUnless(panel.BildFlik != GroupPanel::kCurrentTab, panel.BildFlik)},
            {"FILTYP", nullUnless(!fileType.isEmpty(), fileType)},
            {"DICOMSERVER", nullUnless(panel.DicomServer > 0, panel.DicomServer)},
            {"MODALITY", panel.Modality},
            {"SOPCLASS", panel.SopKlass},
            {"STUDYDESCRIPTION", panel.StudyDesc},
            {"EFTERBEHANDLING", panel.Efterbehandling}};
}

Params headOf(const Grouping& grouping)
{
    return {
        {"GRUPPNAMN", grouping.name}, {"VARDGIVARENR", grouping.caregiver}, {"KLINIKNR", grouping.clinic}};
}

void replacePanels(Connection& db, int id, const QList<GroupPanel>& panels)
{
    // The old rows go first, as the new ones take the same places, counted from 0. A failure
    // halfway would lose panels, so this must run inside a transaction.
    db.remove("PATBILDGRUPPOBJEKT", {{"PATBILDGRUPPOBJEKT_IX", id}});
    for (int place = 0; place < panels.size(); ++place)
        db.insert("PATBILDGRUPPOBJEKT",
                  Params{{"PATBILDGRUPPOBJEKT_IX", id}, {"LOPNR", place}} + columnsOf(panels[place]));
}

} // namespace

std::optional<Grouping> loadGrouping(Connection& db, int id)
{
    const Params key{{"id", id}};
    const auto head = db.row("SELECT * FROM PATBILDGRUPPERING WHERE PATBILDGRUPPERING_IX = :id", key);
    if (!head)
        return std::nullopt;
    Grouping grouping{.id = id,
                      .name = head->text("GRUPPNAMN"),
                      .caregiver = head->optionalInteger("VARDGIVARENR"),
                      .clinic = head->optionalInteger("KLINIKNR")};
    for (const Row& row :
         db.rows("SELECT * FROM PATBILDGRUPPOBJEKT WHERE PATBILDGRUPPOBJEKT_IX = :id ORDER BY LOPNR", key))
        grouping.panels.append(panelOf(row));
    return grouping;
}

int saveGrouping(Connection& db, const Grouping& grouping, const Grouping& loaded)
{
    const int id = grouping.id > 0 ? grouping.id : drawNumber("PATBILDGRUPPERING", "IX");
    const Params key{{"PATBILDGRUPPERING_IX", id}};

    Transaction transaction(db);
    if (grouping.id <= 0) {
        db.insert("PATBILDGRUPPERING", key + headOf(grouping) + Params{{"FLIKNR", kShown}});
        replacePanels(db, id, grouping.panels);
    } else {
        // Locks the grouping, so that the panels are compared and replaced before anyone else's save.
        ChangedRow("PATBILDGRUPPERING", key, headOf(loaded)).store(db, headOf(grouping));
        // Panels are known only by their place, so the list is one value: replacing it is safe only
        // while it is still the one that was loaded.
        if (grouping.panels != loaded.panels) {
            const QList<GroupPanel> stored = loadGrouping(db, id).value().panels;
            // Two stored lists are accepted: the one that was loaded, and the one about to be
            // saved, as when someone else has made the same change. If A was loaded and B is being
            // saved, a stored A or B passes, while a stored C is refused.
            if (stored != loaded.panels && stored != grouping.panels)
                refuseChangedElsewhere();
            replacePanels(db, id, grouping.panels);
        }
    }
    transaction.commit();
    return id;
}

} // namespace orvand
