#include "admin/tabs/ArchiveTabTable.h"

#include "core/db/ChangedRow.h"
#include "platform/database/Transaction.h"

namespace orvand {

namespace {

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

int ArchiveTabTable::itemsOn(int tab) const
{
    return countItems("COALESCE(BILDFLIK, 0) = :tab", {{"tab", tab}});
}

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
    db_.execute(
        ("UPDATE FIELDCOUNTERS SET COUNTER = " + number + " WHERE TABLENAME = 'ARKIVFLIKAR' AND " + condition)
            .arg("COUNTER"),
        params);
    renumber(kItemTables + kTargetTables, number.arg("BILDFLIK"), condition.arg("BILDFLIK"), params);
}

int ArchiveTabTable::add(const QString& name)
{
    const int tab = tabCount();
    db_.insert("FIELDCOUNTERS", rowOf(tab) << Param("FIELDNAME", name));
    db_.commit();
    return tab;
}

void ArchiveTabTable::rename(int tab, const QString& old, const QString& name)
{
    ChangedRow("FIELDCOUNTERS", rowOf(tab), {{"FIELDNAME", old}}).store(db_, {{"FIELDNAME", name}});
    db_.commit();
}

bool ArchiveTabTable::remove(int tab)
{
    if (itemsOn(tab) > 0)
        return false;
    Transaction work(db_);
    db_.remove("FIELDCOUNTERS", rowOf(tab));
    renumber(kTargetTables, "NULL", "BILDFLIK = :tab", {{"tab", tab}});
    renumberTabsAndUsers("%1 - 1", "%1 > :tab", {{"tab", tab}});
    work.commit();
    return true;
}

void ArchiveTabTable::exchange(int tab, int other)
{
    Transaction work(db_);
    renumberTabsAndUsers(":sum - %1", "%1 = ANY(:pair)",
                         {{"sum", tab + other}, {"pair", QList<int>{tab, other}}});
    work.commit();
}

void ArchiveTabTable::moveItems(int from, int to)
{
    Transaction work(db_);
    renumber(kItemTables, ":target", "COALESCE(BILDFLIK, 0) = :source", {{"source", from}, {"target", to}});
    work.commit();
}

int ArchiveTabTable::recoverItems()
{
    const QString lost = "BILDFLIK >= :tabs";
    const Params tabs{{"tabs", tabCount()}};
    Transaction work(db_);
    const int count = countItems(lost, tabs);
    renumber(kItemTables + kTargetTables, "0", lost, tabs);
    work.commit();
    return count;
}

} // namespace orvand
