// The suite runs a short drill; scripts/drill runs a long one, on a small disk that really fills up.
#include "drill/Ledger.h"
#include "host/site/Site.h"
#include "platform/database/PrivateCluster.h"
#include "platform/files/Files.h"
#include "support/core/TestSite.h"
#include "support/platform/DicomServers.h"
#include "support/shell/RealProgram.h"

#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace orvand {

namespace {

const QString workstationProgram = "/workstation";

// The last argument means what the mode makes of it: the number of pictures for "store", the port
// of the DICOM server for "churn".
void startWorkstation(QProcess& process, const ConnectionSettings& database, const QString& mode,
                      int firstToken, int number)
{
    // A write beyond the file size limit raises SIGXFSZ, which ends a process by default. Ignored
    // signals stay ignored across exec, so in the workstation the write fails with an error
    // instead, as it would on a full disk.
    process.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_IGN); });
    process.start(QCoreApplication::applicationDirPath() + workstationProgram,
                  {database.toString(), mode, QString::number(firstToken), QString::number(number)});
}

void addPatient(Connection& db, int number)
{
    db.insert("KUNDER",
              {{"PATIENTNR", number}, {"EFTERNAMN", "Övning"}, {"PERSONNR", QString::number(number)}});
}

void letItWork()
{
    // The upper bound is excluded, so this waits 5 to 149 ms, and faults strike at varying points
    // of the work.
    QTest::qWait(QRandomGenerator::global()->bounded(5, 150));
}

} // namespace

TEST(Workstations, EightStartTogetherAndStoreForTheSamePatient)
{
    constexpr int each = 200;
    const TestDatabase database(TestDatabase::Content::Empty);
    Connection db(database.settings());
    db.open();
    createSuiteTables(db);
    addPatient(db, 1);
    db.insert("PATBILDKATALOG", {{"BILDKATALOG", 1}, {"BILDKATDIR", scratchFolder() + '/'}});
    db.insert("PATBILDKATEGORI", {{"KATNR", 1}, {"KATEGORI", "Övning"}});

    std::array<QProcess, 8> workstations;
    // All are started before any is waited for, so that they overlap. Their tokens begin at 1000,
    // 2000 and so on up to 8000, which leaves room for 200 each.
    for (size_t i = 0; i < workstations.size(); ++i)
        startWorkstation(workstations[i], database.settings(), "store", static_cast<int>(i + 1) * 1000, each);
    Ledger ledger;
    for (QProcess& workstation : workstations) {
        ASSERT_TRUE(workstation.waitForFinished(-1));
        EXPECT_EQ(workstation.exitCode(), 0) << workstation.readAllStandardError().toStdString();
        ledger.read(workstation.readAllStandardOutput());
    }
    EXPECT_EQ(ledger.changesMade(), 8 * each);
    EXPECT_EQ(ledger.audit(db), QStringList{});
    // Eight times 200 pictures need 1600 different file names, also when two workstations choose a
    // name at the same moment.
    EXPECT_EQ(db.integer("SELECT COUNT(DISTINCT BILDNAMN) FROM PATBILDER"), 8 * each);
}

// The database, the DICOM server and the ledger live through all rounds, while each round has a
// workstation of its own. A round breaks something, kills the workstation, repairs the damage and
// leaves the proof to audit().
class Drill : public testing::Test {
protected:
    Drill()
    {
        Connection db(cluster->settings());
        db.open();
        // The pictures go to the disk that can fill up, while the database stays in the scratch
        // folder.
        seedNewSite(db, {.userName = "anna", .password = "hemligt", .dataFolder = disk});
        makeFolder(disk + "/Bilder2");
        db.insert("PATBILDKATALOG", {{"BILDKATALOG", 2}, {"BILDKATDIR", disk + "/Bilder2/"}});
        for (const int patient : {1, 2, 3})
            addPatient(db, patient);
    }

    /// Without a disk of its own, the workstation is forbidden to write more than half a picture.
    void fillDisk(const QProcess& workstation) const
    {
        if (!hasOwnDisk) {
            const rlimit tight{9000, 9000};
            prlimit(static_cast<pid_t>(workstation.processId()), RLIMIT_FSIZE, &tight, nullptr);
            return;
        }
        // Unbuffered, a full disk shows at once as a short write, which is what ends the loop
        // below.
        QFile ballast(disk + "/ballast");
        ballast.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        for (const QByteArray block(1 << 20, 0); ballast.write(block) == block.size();) {
        }
    }

    void crashDatabase() const
    {
        Connection db(cluster->settings());
        db.open();
        // The first line of this file is the process number of the main server process.
        const int server = db.text("SELECT pg_read_file('postmaster.pid')").section('\n', 0, 0).toInt();
        // Text that is no number becomes 0, and kill(0) would signal the test's own process group.
        ASSERT_GT(server, 1);
        ::kill(server, SIGQUIT);
        // SIGQUIT makes PostgreSQL stop at once without a checkpoint, so the next start has to
        // recover from its log.
        ASSERT_TRUE(eventually([&] { return !db.isAlive(); }));
    }

    /// One workstation's life, which ends with a kill whatever else has gone wrong before.
    void runThroughFault(int round)
    {
        enum Fault { Kill, FullDisk, DatabaseCrash, ServerCrash };
        // Rounds 0, 2 and 4 bring nothing but the kill, 1 fills the disk, 3 crashes the database
        // and 5 stops the DICOM server. Twelve rounds go through this twice.
        const auto fault = std::array{Kill, FullDisk, Kill, DatabaseCrash, Kill, ServerCrash}[round % 6];

        QProcess workstation;
        // Round 0 counts tokens from 100000 and round 1 from 200000, since one ledger holds them
        // all.
        startWorkstation(workstation, cluster->settings(), "churn", (round + 1) * 100'000, orthanc.peer.port);
        // The fault must meet work in progress, however slowly this machine gets a workstation going.
        QByteArray journal;
        ASSERT_TRUE(eventually([&] {
            return (journal += workstation.readAllStandardOutput()).contains("done\n");
        })) << (journal + workstation.readAllStandardError()).toStdString();
        letItWork();
        if (fault == FullDisk)
            fillDisk(workstation);
        else if (fault == DatabaseCrash)
            crashDatabase();
        else if (fault == ServerCrash)
            orthanc.stop();
        letItWork();
        // Neither a full disk nor a lost server may bring the workstation down by itself.
        EXPECT_EQ(workstation.state(), QProcess::Running) << workstation.readAllStandardError().toStdString();
        workstation.kill();
        workstation.waitForFinished();
        // Joined before they are read, since a line may have been split between the two readings.
        ledger.read(journal + workstation.readAllStandardOutput());

        QFile::remove(disk + "/ballast");
        // emplace() destroys the old cluster object before it makes a new one on the same folder.
        if (fault == DatabaseCrash)
            cluster.emplace(clusterFolder);
        else if (fault == ServerCrash)
            orthanc.restart();
    }

    /// Once the dead workstation's last commit has either happened or not.
    QStringList audit()
    {
        Connection db(cluster->settings());
        db.open();
        // The one client that remains is this connection itself.
        EXPECT_TRUE(eventually([&] {
            return db.integer(
                       "SELECT COUNT(*) FROM pg_stat_activity WHERE backend_type = 'client backend'") == 1;
        }));
        return ledger.audit(db);
    }

    // Members are initialised in this order: the folders below need the scratch folder, and the
    // cluster needs its own.
    const bool hasOwnDisk = qEnvironmentVariableIsSet("ORVAND_DRILL_DISK");
    const QString folder = scratchFolder();
    const QString clusterFolder = folder + "/database";
    const QString disk = hasOwnDisk ? qEnvironmentVariable("ORVAND_DRILL_DISK") : folder;
    std::optional<PrivateCluster> cluster{std::in_place, clusterFolder};
    OrthancServer orthanc;
    Ledger ledger;
};

TEST_F(Drill, NoPictureIsLostChangedOrMisfiled)
{
    const int faults = qEnvironmentVariable("ORVAND_DRILL_FAULTS", "12").toInt();
    for (int round = 0; round < faults; ++round) {
        ASSERT_NO_FATAL_FAILURE(runThroughFault(round));
        ASSERT_EQ(audit(), QStringList{}) << "after fault " << round;
    }
    const QByteArray onServer = orthanc.get("/instances?expand");
    // The quotes keep one identifier from being found as the beginning of a longer one.
    for (const QString& uid : ledger.sentObjects())
        EXPECT_TRUE(onServer.contains('"' + uid.toLatin1() + '"')) << uid.toStdString();
    std::printf("%d faults, %d changes, %lld objects sent\n", faults, ledger.changesMade(),
                ledger.sentObjects().size());

    crashDatabase();
    // The program is to start its own database server on this folder after the crash, so the test
    // must let go of it first.
    cluster.reset();
    RealProgram program;
    program.start({"--data-dir", folder, "--patient", "1"});
    program.waitForWindow("Logga in");
    program.type("anna\themligt\r");
    program.waitForWindow("Övning");
    program.terminate();
    program.waitForExit();
}

} // namespace orvand
