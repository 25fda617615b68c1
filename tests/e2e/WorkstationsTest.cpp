// Two workstations on one site, each a real program with its own screen.
#include "host/site/Site.h"
#include "platform/database/Connection.h"
#include "platform/database/PrivateCluster.h"
#include "support/platform/Testing.h"
#include "support/shell/ProgramControls.h"

#include <gmock/gmock.h>

namespace orvand {
namespace {

TEST(Workstations, AUserRemovedAtOneWorkstationSavesNoPatientEditAtTheOther)
{
    const QString site = scratchFolder() + "/site";
    std::optional<PrivateCluster> cluster(std::in_place, site + "/database");
    Connection db(cluster->settings());
    db.open();
    seedNewSite(db, {.userName = "anna", .password = "hemligt", .dataFolder = site});
    db.insert("KUNDER", {{"PATIENTNR", 1},
                         {"EFTERNAMN", "Övning"},
                         {"F_RNAMN", "Olle"},
                         {"PERSONNR", "121212-1212"},
                         {"FODELSEDAG", "2012-12-12"},
                         {"KON", "M"}});
    // Berit gets a copy of Anna's PASSWD, so the same password logs both in. Her own LOPNR and
    // name let her be removed without touching Anna.
    db.execute("INSERT INTO USERS (LOPNR, USNAME, PASSWD, USERTYPE, SIGN, WRITE_RIGHTS) "
               "SELECT 2, 'berit', PASSWD, USERTYPE, SIGN, WRITE_RIGHTS FROM USERS WHERE USNAME = 'anna'");

    RealProgram first;
    RealProgram second;
    ProgramControls atFirst(first);
    ProgramControls atSecond(second);
    // Without --picture the program opens on the patient, whose surname the window title shows.
    for (auto [program, name] : {std::pair{&first, "anna"}, {&second, "berit"}}) {
        program->start({"--data-dir", site, "--patient", "1"});
        program->waitForWindow("Logga in");
        program->type(QString(name) + "\themligt\r");
        program->waitForWindow("Övning");
    }

    // Berit starts an edit; then Anna's system register removes her.
    atSecond.click("Ny / Ändra patientuppg...");
    second.waitForWindow("Patientregister");
    // F2 starts the edit, and the appearance of Spara tells that it has begun.
    second.press("F2");
    atSecond.waitFor("Spara");
    atSecond.fill("Tel arb:", "018-123456");

    atFirst.click("System");
    atFirst.click("Systemregister");
    first.waitForWindow("Systemregister");
    atFirst.click("Login");
    atFirst.fill("Sök användare:", "berit");
    atFirst.click("Radera");
    atFirst.click("Ja");
    // The removal is done by another process, so it is polled for. It has to be in the database
    // before Berit saves, or her save would be tried while she is still a user.
    ASSERT_TRUE(eventually([&] { return !db.exists("SELECT 1 FROM USERS WHERE USNAME = 'berit'"); }));

    second.waitForWindow("Patientregister");
    atSecond.click("Spara");
    second.waitForWindow("Fel");
    // The refusal has to show in two places, the patient's row and the log table.
    EXPECT_EQ(db.text("SELECT TEL1NOT FROM KUNDER WHERE PATIENTNR = 1"), "");
    EXPECT_FALSE(db.exists("SELECT 1 FROM LOGGTBL WHERE UACTION = 'Sparar'"));

    // Both processes hold on to the site, so they are ended before the connection and the cluster
    // above are destroyed.
    for (RealProgram* program : {&first, &second}) {
        program->terminate();
        program->waitForExit();
    }
}

} // namespace
} // namespace orvand
