#include "core/site/ArchiveTabRow.h"

#include "core/db/ChangedRow.h"
#include "core/site/FieldCounters.h"

namespace orvand {

void holdArchiveTabs(Connection& db)
{
    takeCounterTurn(db, "ARKIVFLIKAR");
    // A filing that holds its tab shared is waited for, and one that comes later waits for the change.
    db.execute("SELECT 1 FROM FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR' FOR UPDATE");
}

void requireArchiveTab(Connection& db, int tab, const QString& shown, TabHold hold)
{
    const QString lock = hold == TabHold::Share ? " FOR SHARE" : " FOR UPDATE";
    const QStringList names = db.texts(
        "SELECT FIELDNAME FROM FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR' AND COUNTER = :tab" + lock,
        {{"tab", tab}});
    if (names.isEmpty())
        refuseRemovedElsewhere();
    if (!names.contains(shown))
        refuseChangedElsewhere();
}

} // namespace orvand
