/*
 * Keeps the tabs as FIELDCOUNTERS rows whose COUNTER is the tab's number, and changes every column
 * that refers to a number along with it. The numbers run from 0 without gaps: add takes the count
 * as the next number, and remove closes the hole it makes. Apart from rename, which compares the
 * old name as it stores, changes open a transaction, take the turn with holdArchiveTabs, and only
 * then count or check.
 */
#include "admin/tabs/ArchiveTabTable.h"

#include "core/db/ChangedRow.h"
#include "core/site/ArchiveTabRow.h"
#include "platform/database/Transaction.h"

namespace orvand {

namespace {

// Rows here are the tab's contents: they are counted, and they block its removal.
const QStringList kItemTables{"PATBILDER", "PATVIDEOS"};
/// These say where new pictures are to be stored; NULL means the tab on show.
const QStringList kTargetTables{"BILDSERIEHUVUDKAT", "PATBILDGRUPPOBJEKT"};

Params rowOf(int tab)
{
    return {{"TABLENAME", "ARKIVFLIKAR"}, {"COUNTER", tab}};
}

} // namespace

Rows ArchiveTabTable::rows() const
{
    return db_.rows(R"(
        SELECT T.COUNTER AS NUMBER, T.FIELDNAME AS NAME,
               EXISTS (SELECT 1 FROM FIELDCOUNTERS H WHERE H.TABLENAME = 'SYNLIGAARKIVFLIKAR'
                          AND H.FIELDNAME = CAST(T.COUNTER AS TEXT) AND H.COUNTER = -1) AS HIDDEN
          FROM FIELDCOUNTERS T WHERE T.TABLENAME = 'ARKIVFLIKAR' ORDER BY T.COUNTER)");
}

// With tabs 0 to 6 this gives 7, which is both the next free number and the first one that no tab
// has.
int ArchiveTabTable::tabCount() const
{
    return db_.integer("SELECT COUNT(*) FROM FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR'");
}

// A picture has one row for each of its categories.
int ArchiveTabTable::countItems(const QString& condition, const Params& params) const
{
    int count = 0;
    for (const QString& table : kItemTables)
        count += db_.integer(
            "SELECT COUNT(DISTINCT (PATIENTNR, LOPNR)) FROM " + table + " WHERE " + condition, params);
    return count;
}

// A picture with no tab number counts as lying on tab 0.
int ArchiveTabTable::itemsOn(int tab) const
{
    return countItems("COALESCE(BILDFLIK, 0) = :tab", {{"tab", tab}});
}

// `number` and `condition` are pasted into the SQL as they are; values belong in `params`.
void ArchiveTabTable::renumber(const QStringList& tables, const QString& number, const QString& condition,
                               const Params& params)
{
    for (const QString& table : tables)
        db_.execute("UPDATE " + table + " SET BILDFLIK = " + number + " WHERE " + condition, params);
}

// In both expressions %1 stands for the column that holds the tab's number.
void ArchiveTabTable::renumberTabsAndUsers(const QString& number, const QString& condition,
                                           const Params& params)
{
    // The single arg call fills %1 in both expressions, since they are joined first.
    db_.execute(
        ("UPDATE FIELDCOUNTERS SET COUNTER = " + number + " WHERE TABLENAME = 'ARKIVFLIKAR' AND " + condition)
            .arg("COUNTER"),
        params);
    renumber(kItemTables + kTargetTables, number.arg("BILDFLIK"), condition.arg("BILDFLIK"), params);
}

int ArchiveTabTable::add(const QString& name)
{
    // Counted under the turn, so that two workstations cannot both take the next number.
    Transaction work(db_);
    holdArchiveTabs(db_);
    const int tab = tabCount();
    db_.insert("FIELDCOUNTERS", rowOf(tab) << Param("FIELDNAME", name));
    work.commit();
    return tab;
}

void ArchiveTabTable::rename(int tab, const QString& old, const QString& name)
{
    ChangedRow("FIELDCOUNTERS", rowOf(tab), {{"FIELDNAME", old}}).store(db_, {{"FIELDNAME", name}});
    db_.commit();
}

bool ArchiveTabTable::remove(const Shown& tab)
{
    Transaction work(db_);
    holdTabs({tab});
    // Counted only now: a picture filed under the tab meanwhile has been waited for.
    if (itemsOn(tab.number) > 0)
        return false;
    db_.remove("FIELDCOUNTERS", rowOf(tab.number));
    // Must come before the shift. When tab 6 goes, 7 becomes 6, and steps that named the deleted
    // tab could no longer be told from those of its successor.
    renumber(kTargetTables, "NULL", "BILDFLIK = :tab", {{"tab", tab.number}});
    renumberTabsAndUsers("%1 - 1", "%1 > :tab", {{"tab", tab.number}});
    work.commit();
    return true;
}

void ArchiveTabTable::exchange(const Shown& tab, const Shown& other)
{
    Transaction work(db_);
    holdTabs({tab, other});
    // Subtracting from the sum swaps both in one statement: for 5 and 7 the sum is 12, so 5
    // becomes 7 and 7 becomes 5, with no spare number in between.
    renumberTabsAndUsers(
        ":sum - %1", "%1 = ANY(:pair)",
        {{"sum", tab.number + other.number}, {"pair", QList<int>{tab.number, other.number}}});
    work.commit();
}

int ArchiveTabTable::moveItems(const Shown& from, const Shown& to)
{
    Transaction work(db_);
    holdTabs({from, to});
    // Counted before the update, which empties the source. Series steps and panels keep naming the
    // old tab.
    const int count = itemsOn(from.number);
    renumber(kItemTables, ":target", "COALESCE(BILDFLIK, 0) = :source",
             {{"source", from.number}, {"target", to.number}});
    work.commit();
    return count;
}

int ArchiveTabTable::recoverItems()
{
    const QString lost = "BILDFLIK >= :tabs";
    Transaction work(db_);
    holdArchiveTabs(db_);
    const Params tabs{{"tabs", tabCount()}};
    // NULL fails the comparison, so rows without a tab are neither counted nor changed.
    const int count = countItems(lost, tabs);
    renumber(kItemTables + kTargetTables, "0", lost, tabs);
    work.commit();
    return count;
}

void ArchiveTabTable::holdTabs(const QList<Shown>& tabs)
{
    holdArchiveTabs(db_);
    for (const Shown& tab : tabs)
        requireArchiveTab(db_, tab.number, tab.name, TabHold::Change);
}

} // namespace orvand
