/*
 * Runs the start-up set-up of a PostgreSQL database against a database that begins empty. Tables
 * are made first with createSuiteTables, then upgradeSchema brings them up to date and reports
 * problems, and the version counters tell how far it got. Failures are provoked by a type that
 * occupies a table's name; the type is then dropped and upgradeSchema is called again on the same
 * connection. The fixture's own connection does the checking, also where other threads did the
 * work.
 */
#include "core/schema/Schema.h"

#include "core/db/Catalogue.h"
#include "core/site/FieldCounters.h"
#include "host/site/Site.h"
#include "support/core/TestSite.h"

#include <gmock/gmock.h>

#include <future>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SchemaTest : public testing::Test {
protected:
    SchemaTest() { db.open(); }

    // The order is main, DICOM, VEXA; a finished upgrade reads 3, 3, 2.
    QList<int> versions()
    {
        return {GetFieldCounter(db, "ORVANDDATABASE", "VERSION"),
                GetFieldCounter(db, "ORVANDDATABASE", "DICOMVERSION"),
                GetFieldCounter(db, "VEXAORVANDDATABASE", "VERSION")};
    }
    int count(const QString& rows) { return db.integer("SELECT COUNT(*) FROM " + rows); }

    // Must stay declared before db, which takes its settings from it; in reverse, the connection
    // is destroyed before the database.
    TestDatabase database{TestDatabase::Content::Empty};
    Connection db{database.settings()};
};

TEST_F(SchemaTest, EightWorkstationsStartTogetherOnAnEmptyDatabase)
{
    std::vector<std::future<QStringList>> starts;
    // Each thread opens its own connection, so the starts compete inside the server as separate
    // sessions.
    for (int workstation = 0; workstation < 8; ++workstation)
        starts.push_back(std::async(std::launch::async, [&] {
            Connection own(database.settings(), Connection::Mode::Standing);
            own.open();
            createSuiteTables(own);
            const SchemaResult result = upgradeSchema(own);
            seedArchiveTabs(own, {"Bilder", "Röntgen"});
            return result.problems;
        }));
    // get() waits for the thread and rethrows what it threw, so the counts below are taken after
    // the eight starts have ended.
    for (auto& start : starts)
        EXPECT_THAT(start.get(), IsEmpty());

    EXPECT_THAT(versions(), ElementsAre(3, 3, 2));
    EXPECT_EQ(count("DICOMTAGS"), 9);
    EXPECT_EQ(count("DICOMSOPCLASSES"), 34);
    EXPECT_EQ(count("DICOMMODALITIES"), 46);
    EXPECT_EQ(count("DICOMMODALITIES WHERE ALWAYSHIDE = 'T'"), 5);
    EXPECT_EQ(count("FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR'"), 2);
    // One more than the 46 rows: the competing starts doubled neither the rows nor the counter.
    EXPECT_EQ(GetFieldCounter(db, "DICOMMODALITIES", "LOPNR"), 47);
    EXPECT_EQ(GetFieldCounter(db, "DICOMSETTINGS", "USEONLYDICOM"), 1);
}

TEST_F(SchemaTest, ANewSiteIsSeededOnceAndASecondStartChangesNothing)
{
    const NewSite site{.userName = "bo", .password = "lösen", .dataFolder = scratchFolder()};
    seedNewSite(db, site);
    EXPECT_FALSE(isNewSite(db));
    EXPECT_THROW(seedNewSite(db, site), Error);
    EXPECT_FALSE(db.text("SELECT PASSWD FROM USERS").contains("lösen"));
    EXPECT_TRUE(QFile::exists(db.text("SELECT BILDKATDIR FROM PATBILDKATALOG")));
    EXPECT_EQ(GetFieldCounter(db, "DICOMSETTINGS", "USEONLYDICOM"), 0);

    const auto dump = [&] {
        const QString text = runTool("pg_dump", {database.settings().toString()});
        return text.split('\n').filter(QRegularExpression(R"(^(?!\\(un)?restrict))"));
    };
    const QStringList before = dump();
    // The later dump must equal the one taken before this index existed, so the second start has
    // to remove it.
    db.execute("CREATE INDEX \"Stray index\" ON BESBILDER (KATNR)");
    createSuiteTables(db);
    EXPECT_THAT(upgradeSchema(db).problems, IsEmpty());
    EXPECT_EQ(dump(), before);
}

TEST_F(SchemaTest, AFailedStepHoldsTheVersionBackAndTheNextStartGoesOn)
{
    createSuiteTables(db);
    // A PostgreSQL table also creates a row type of its own name, so this type makes CREATE TABLE
    // fail for DROPDOWNVALUES.
    db.execute("CREATE TYPE DROPDOWNVALUES AS ENUM ()");
    const SchemaResult failed = upgradeSchema(db);
    EXPECT_FALSE(failed.usable);
    EXPECT_TRUE(failed.problems.value(0).startsWith("Det gick inte att skapa tabellen DROPDOWNVALUES\r\r"));
    EXPECT_THAT(versions(), ElementsAre(-1, -1, 1));

    // The tab numbers 6 and 7 are to be moved by the resumed upgrade: each row ends with FLIKNR
    // -1, and the numbers reappear as field names in FIELDCOUNTERS.
    db.execute("DROP TYPE DROPDOWNVALUES; INSERT INTO PATBILDGRUPPERING VALUES (1, 'a', 6), (2, 'b', 7)");
    EXPECT_TRUE(upgradeSchema(db).usable);
    EXPECT_TRUE(checkIfTableExists(db, "DROPDOWNVALUES"));
    EXPECT_THAT(versions(), ElementsAre(3, 3, 2));
    EXPECT_THAT(db.integers("SELECT FLIKNR FROM PATBILDGRUPPERING"), ElementsAre(-1, -1));
    EXPECT_THAT(db.texts("SELECT FIELDNAME FROM FIELDCOUNTERS WHERE TABLENAME = 'SYNLIGAARKIVFLIKAR' "
                         "AND COUNTER = -1 ORDER BY 1"),
                ElementsAre("6", "7"));
}

TEST_F(SchemaTest, APrinterSettingsTableThatCannotBeMadeIsReportedAndTriedAgainAtTheNextStart)
{
    createSuiteTables(db);
    db.execute("CREATE TYPE PRINTERSETTINGS AS ENUM ()");
    const SchemaResult failed = upgradeSchema(db);
    // Unlike DROPDOWNVALUES, this table is not required for a usable database: later work such as
    // KUNDER.PATLOCKED is still done, and only the VEXA version stays behind, at 1.
    EXPECT_TRUE(failed.usable);
    ASSERT_EQ(failed.problems.size(), 1);
    EXPECT_TRUE(failed.problems[0].startsWith("Det gick inte att skapa tabellen PRINTERSETTINGS!\r\r"));
    EXPECT_TRUE(checkIfFieldExists(db, "KUNDER", "PATLOCKED"));
    EXPECT_EQ(GetFieldCounter(db, "VEXAORVANDDATABASE", "VERSION"), 1);

    db.execute("DROP TYPE PRINTERSETTINGS");
    EXPECT_THAT(upgradeSchema(db).problems, IsEmpty());
    EXPECT_TRUE(checkIfTableExists(db, "PRINTERSETTINGS"));
    EXPECT_THAT(versions(), ElementsAre(3, 3, 2));
}

TEST_F(SchemaTest, RunsWithoutDicomWhenItsTablesCannotBeMadeAndKeepsExistingTags)
{
    createSuiteTables(db);
    db.execute("CREATE TYPE DICOMSERVERS AS ENUM ()");
    const SchemaResult result = upgradeSchema(db);
    EXPECT_TRUE(result.usable);
    EXPECT_FALSE(result.dicomAvailable);
    EXPECT_THAT(versions(), ElementsAre(3, -1, 2));

    // DICOMTAGS exists in spite of the failure. Its single row keeps the nine standard tags from
    // being added, while DICOMSOPCLASSES still gets its 34.
    db.execute("DROP TYPE DICOMSERVERS; INSERT INTO DICOMTAGS VALUES (1, 'Own', 9, 9, 'LO')");
    EXPECT_TRUE(upgradeSchema(db).dicomAvailable);
    EXPECT_EQ(count("DICOMTAGS"), 1);
    EXPECT_EQ(count("DICOMSOPCLASSES"), 34);
}

} // namespace
} // namespace orvand
