/*
 * Answers questions about the archive's tabs with SQL: which tabs there are, which are hidden and
 * how many pictures and videos a patient has on them. Tab numbers run through it all: the fixed
 * names take the first numbers, the site's own tabs continue from there, and the counts are keyed
 * by the same numbers. Nothing is cached here, so a caller sees the database as it is at the call.
 */
#include "archive/tabs/TabCatalog.h"

#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "platform/database/Connection.h"

namespace orvand {
namespace {

// The position is the tab number, counted from 0. kXrayTab in TabColors.cpp relies on "Röntgen"
// being at 3, and CreateArchiveTabs skips as many stored names as there are entries here.
constexpr std::array kFixedTabs{"Bilder", "Intraorala", "Extraorala", "Röntgen", "Övriga"};

} // namespace

std::vector<ArchiveTab> fixedArchiveTabs()
{
    std::vector<ArchiveTab> tabs;
    for (const char* name : kFixedTabs)
        tabs.push_back({.name = TranslateText(name)});
    return tabs;
}

int fixedArchiveTabCount()
{
    return int(kFixedTabs.size());
}

QStringList TabCatalog::archiveTabNames() const
{
    return db_.texts("SELECT FIELDNAME FROM FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR' ORDER BY COUNTER");
}

std::vector<ArchiveTab> TabCatalog::CreateArchiveTabs() const
{
    std::vector<ArchiveTab> tabs;
    // Relies on the fixed tabs coming first by COUNTER. Of seven stored names, those at 5 and 6
    // become tabs; with five or fewer the result is empty.
    for (const QString& name : archiveTabNames().mid(kFixedTabs.size()))
        tabs.push_back({.name = name});
    return tabs;
}

std::vector<ArchiveTab> TabCatalog::CreateGroupTabs(int clinic, int caregiver) const
{
    // A null clinic or caregiver makes a grouping common to all. The key as second sort column
    // keeps groupings of the same name in a steady order.
    const Rows rows = db_.rows(R"(
        SELECT G.PATBILDGRUPPERING_IX, G.GRUPPNAMN,
               (SELECT COUNT(*) FROM PATBILDGRUPPOBJEKT O
                 WHERE O.PATBILDGRUPPOBJEKT_IX = G.PATBILDGRUPPERING_IX) AS PANELS
          FROM PATBILDGRUPPERING G
         WHERE G.FLIKNR = -1 AND (G.KLINIKNR IS NULL OR G.KLINIKNR = :clinic)
           AND (G.VARDGIVARENR IS NULL OR G.VARDGIVARENR = :caregiver)
         ORDER BY G.GRUPPNAMN NULLS FIRST, G.PATBILDGRUPPERING_IX)",
                               {{"clinic", clinic}, {"caregiver", caregiver}});
    std::vector<ArchiveTab> tabs;
    for (const Row& row : rows)
        tabs.push_back({.kind = TabKind::Grouping,
                        .name = row.text("GRUPPNAMN"),
                        .groupingId = row.integer("PATBILDGRUPPERING_IX"),
                        .panels = row.integer("PANELS")});
    return tabs;
}

QList<int> TabCatalog::hiddenTabs() const
{
    QList<int> hidden;
    // Each row holds a tab number as text. Text that is no number stays in the list as -1.
    for (const QString& index : db_.texts(
             "SELECT FIELDNAME FROM FIELDCOUNTERS WHERE TABLENAME = 'SYNLIGAARKIVFLIKAR' AND COUNTER = -1"))
        hidden << parseInt(index).value_or(-1);
    return hidden;
}

bool TabCatalog::isHiddenModality(const QString& modality) const
{
    // Both sides are trimmed, so padding in the column or in the argument does not prevent a
    // match.
    return db_.exists("SELECT 1 FROM DICOMMODALITIES WHERE ALWAYSHIDE = 'T' AND TRIM(MODALITY) = :modality",
                      {{"modality", modality.trimmed()}});
}

PatientCounts TabCatalog::AntalBilderOnFlik(int patient) const
{
    // The patient's total comes from the same pass over her pictures as the tabs' counts.
    const Rows rows = db_.rows(R"(
        SELECT GROUPING(COALESCE(BILDFLIK, 0)) AS WHOLE, COALESCE(BILDFLIK, 0) AS TAB,
               COUNT(DISTINCT LOPNR) AS PICTURES, 0 AS VIDEOS
          FROM PATBILDER WHERE PATIENTNR = :patientnr
         GROUP BY GROUPING SETS ((COALESCE(BILDFLIK, 0)), ())
        UNION ALL
        SELECT 0, COALESCE(BILDFLIK, 0), 0, COUNT(DISTINCT LOPNR)
          FROM PATVIDEOS WHERE PATIENTNR = :patientnr GROUP BY 2)",
                               {{"patientnr", patient}});
    PatientCounts counts;
    for (const Row& row : rows) {
        if (row.integer("WHOLE") != 0) {
            counts.pictures = row.integer("PICTURES");
            continue;
        }
        // A tab with both pictures and videos comes as two rows, each with 0 in the other's
        // column, so adding merges them in either order. The lookup creates the entry at its first
        // row.
        TabCounts& tab = counts.tabs[row.integer("TAB")];
        tab.pictures += row.integer("PICTURES");
        tab.videos += row.integer("VIDEOS");
    }
    return counts;
}

int TabCatalog::AntalBilder(int patient) const
{
    return db_.integer("SELECT COUNT(DISTINCT LOPNR) FROM PATBILDER WHERE PATIENTNR = :patientnr",
                       {{"patientnr", patient}});
}

} // namespace orvand
