#include "archive/groupings/GroupingRows.h"

#include "archive/groupings/PanelStream.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "platform/Error.h"
#include "platform/database/Connection.h"
#include "platform/database/Transaction.h"

namespace orvand {
namespace {

constexpr int kShown = -1;

GroupPanel panelOf(const Row& row)
{
    GroupPanel panel = readPanelStream(row.bytes("PANEL"));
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

int saveGrouping(Connection& db, const Grouping& grouping)
{
    const int id = grouping.id > 0 ? grouping.id : drawNumber("PATBILDGRUPPERING", "IX");
    const Params key{{"PATBILDGRUPPERING_IX", id}};
    const Params head{
        {"GRUPPNAMN", grouping.name}, {"VARDGIVARENR", grouping.caregiver}, {"KLINIKNR", grouping.clinic}};

    Transaction transaction(db);
    if (grouping.id <= 0)
        db.insert("PATBILDGRUPPERING", key + head + Params{{"FLIKNR", kShown}});
    else if (db.update("PATBILDGRUPPERING", head, key) == 0)
        throw Error(TranslateText("Bildgrupperingen finns inte längre."));
    db.remove("PATBILDGRUPPOBJEKT", {{"PATBILDGRUPPOBJEKT_IX", id}});
    for (int place = 0; place < grouping.panels.size(); ++place)
        db.insert("PATBILDGRUPPOBJEKT", Params{{"PATBILDGRUPPOBJEKT_IX", id}, {"LOPNR", place}} +
                                            columnsOf(grouping.panels[place]));
    transaction.commit();
    return id;
}

} // namespace orvand
