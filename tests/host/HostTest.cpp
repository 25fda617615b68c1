#include "admin/patients/PatientSearch.h"
#include "core/credentials/Credential.h"
#include "core/patients/PersonalNumber.h"
#include "core/site/FieldCounters.h"
#include "host/app/Accounts.h"
#include "host/app/HostOptions.h"
#include "host/app/LoginWindow.h"
#include "host/app/SiteLocation.h"
#include "host/demo/DemoDicom.h"
#include "host/demo/DemoPatients.h"
#include "host/demo/DemoSite.h"
#include "platform/files/Files.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"
#include "support/platform/DicomObjects.h"
#include "support/platform/Testing.h"

#include <QDirIterator>
#include <QProcess>

#include <gmock/gmock.h>

#include <array>

namespace orvand {
namespace {

class Login : public SiteTest {};

TEST_F(Login, OnlyAnActiveUsersOwnPasswordIsAccepted)
{
    const auto account = authenticate(hostDb, "ANNA", password);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->user.CurrentUserType, TUserTypes::utSystem);
    EXPECT_EQ(account->user.currentUserName, userFullName);
    EXPECT_FALSE(account->user.userTypeIsReadOnly || account->passwordExpired);

    for (const QString& wrong : {QString(), QString("fel"), account->user.LoginPassword})
        EXPECT_FALSE(authenticate(hostDb, userName, wrong));
    EXPECT_FALSE(authenticate(hostDb, "%", password));
    db.execute("UPDATE USERS SET AKTIV = 'F'");
    EXPECT_FALSE(authenticate(hostDb, userName, password));
}

TEST_F(Login, AClinicCaregiverGetsHerClinicAndHerClearSecretsAreHashed)
{
    db.insert("KLINIK", {{"KLINIKNR", 7}, {"KLINIK", "Norra"}});
    db.insert("KLINVARDGIVARE", {{"VARDGIVARENR", 1}, {"KLINIKNR", 7}, {"VARDGIVARE", "Olga Ort"}});
    db.insert("USERS", {{"LOPNR", 2},
                        {"USNAME", "olga"},
                        {"PASSWD", "klartext"},
                        {"SIGNKOD", "77"},
                        {"SIGN", -1},
                        {"USERTYPE", "OTR"},
                        {"READ_RIGHTS", true}});

    const TUlvenorUser user = authenticate(hostDb, "olga", "klartext").value().user;
    EXPECT_EQ(user.currentUserName + ' ' + user.CurrentKlinikname, "Olga Ort Norra");
    EXPECT_TRUE(user.CurrentUserType == TUserTypes::utOTR && user.userTypeIsReadOnly &&
                user.UserHasSignRights);
    const Row stored = db.row("SELECT * FROM USERS WHERE LOPNR = 2").value();
    EXPECT_TRUE(Credential::isHashed(stored.text("PASSWD")) && Credential::isHashed(stored.text("SIGNKOD")));
    EXPECT_TRUE(Credential::matches("77", user.Signeringskod) && authenticate(hostDb, "olga", "klartext"));
}

TEST_F(Login, AnExpiredPasswordMustBeChangedFirst)
{
    SetFieldCounter(db, "ORVANDUSERS", "MUSTCHANGEPASSWORD", 1);
    db.execute("UPDATE USERS SET REGISTRATION_DATE = CURRENT_DATE - 32");
    ScriptedPrompts prompts;
    LoginWindow window;
    window.Database1().setSettings(database.settings());
    int logins = 0;
    QObject::connect(&window, &LoginWindow::loggedIn, [&] { ++logins; });

    prompts.type({});
    window.logIn(userName, password);
    EXPECT_EQ(logins, 0);

    for (const char* typed : {password, password, "nyare", "nyarx", "nyare", "nyare"})
        prompts.type(typed);
    window.logIn(userName, password);
    window.logIn(userName, "nyare");
    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(prompts.shown("Samma lösenord som förut!") && prompts.shown("Bekräfta var fel!"));
}

TEST(SiteLocation, APrivateDataFolderIsTheUsersAloneWhateverTheUmask)
{
    const PermissiveUmask umask;
    const QString above = scratchFolder() + "/ny";
    SiteLocation location({.dataFolder = above + "/orvand"});
    location.setSharedServer({});
    EXPECT_EQ(modeOf(above), 0700u);
    EXPECT_EQ(modeOf(above + "/orvand"), 0700u);
    EXPECT_EQ(modeOf(above + "/orvand/server.ini"), 0600u);
}

TEST(SiteLocation, ASharedServerIsRememberedWithoutAClearPasswordAndHasItsOwnSettings)
{
    const HostOptions options{.dataFolder = scratchFolder()};
    const ConnectionSettings server{"db.example.org", 5433, "orvand", "klinik", "mycket hemligt"};
    SiteLocation location(options);
    const QString privateBranch = location.settingsBranch();
    location.setSharedServer(server);

    EXPECT_EQ(SiteLocation(options).reachDatabase().toString(), server.toString());
    EXPECT_FALSE(readFile(options.dataFolder + "/server.ini").contains("hemligt"));
    EXPECT_NE(location.settingsBranch(), privateBranch);
}

class DemoPictures : public SiteTest {};

TEST(DemoPatients, HaveValidAndDistinctPersonalNumbers)
{
    QSet<QString> numbers;
    constexpr int count = 60'000;
    for (int number = 1; number <= count; ++number)
        numbers << inventedPatient(number).personalNumber;
    EXPECT_EQ(numbers.size(), count);
    for (const int number : {1, 2, 3, count}) {
        const InventedPatient patient = inventedPatient(number);
        EXPECT_TRUE(CheckPersonnummer(patient.personalNumber, {}));
        EXPECT_EQ(sexOf(patient.personalNumber, {}), patient.male ? "M" : "K");
    }
}

TEST(HostOptions, HelpAndVersionArePrintedWithoutADisplay)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    program.setProcessEnvironment(environment);
    const struct {
        const char* option;
        const char* printed;
    } cases[] = {{"--help", "--demo"}, {"--version", "orvand "}, {"-h", "--data-dir <folder>"}};
    for (const auto& [option, printed] : cases) {
        program.start(QCoreApplication::applicationDirPath() + "/orvand", {option});
        ASSERT_TRUE(program.waitForFinished(30'000)) << option;
        EXPECT_EQ(program.exitCode(), 0) << option << program.readAllStandardError().toStdString();
        EXPECT_TRUE(program.readAllStandardOutput().contains(printed)) << option;
    }
    EXPECT_TRUE(HostOptions::asksOnlyForText(3, std::array{"orvand", "--demo", "--version"}.data()));
    EXPECT_FALSE(HostOptions::asksOnlyForText(2, std::array{"orvand", "--demo"}.data()));
}

class Demo : public SiteTest {};

TEST_F(Demo, OpensOnAFullArchiveAndAFirstSearchFindsPictures)
{
    fillDemoSite(context);
    EXPECT_EQ(HostOptions::fromCommandLine({"orvand", "--demo"}).patient, kDemoPatient);
    EXPECT_EQ(HostOptions::fromCommandLine({"orvand", "--demo", "--patient", "4"}).patient, 4);
    EXPECT_EQ(HostOptions::fromCommandLine({"orvand"}).patient, 0);

    const auto tabsOf = [&](int patient) {
        return db.integer("SELECT COUNT(DISTINCT BILDFLIK) FROM PATBILDER WHERE PATIENTNR = :nr",
                          {{"nr", patient}});
    };
    // Every fixed tab: "Bilder", "Intraorala", "Extraorala", "Röntgen" and "Övriga".
    EXPECT_EQ(db.integers("SELECT DISTINCT BILDFLIK FROM PATBILDER WHERE PATIENTNR = :nr AND BILDFLIK < 5 "
                          "ORDER BY BILDFLIK",
                          {{"nr", kDemoPatient}}),
              (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_GE(db.integer("SELECT COUNT(*) FROM PATBILDER WHERE PATIENTNR = :nr", {{"nr", kDemoPatient}}), 20);
    for (const QString text : {"e", "s", "ö", "h"}) {
        int withPictures = 0;
        const Rows found = PatientSearch{.text = text}.run(db);
        for (const Row& row : found)
            withPictures += tabsOf(row.integer("PATIENTNR")) > 0;
        EXPECT_GE(withPictures, 2) << text.toStdString() << " finds " << found.size();
    }
}

TEST_F(DemoPictures, TheDicomObjectsPassAStrictValidator)
{
    addDemoDicomObjects(context);
    QStringList files;
    for (QDirIterator it(dicomFolder, {"*.dcm"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    ASSERT_EQ(files.size(), 5);
    for (const QString& file : files)
        EXPECT_THAT(iodErrors(file), testing::IsEmpty()) << file.toStdString();
}

} // namespace
} // namespace orvand
