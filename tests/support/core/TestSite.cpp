/*
 * Builds a throwaway site: a database copied from a template, two connections to it, folders of
 * its own and a context that ties them together. The template is made once per server and then
 * copied, which spares later tests the seeding. The constructor also registers the site connection
 * and the audit source, which point into the object, so the destructor withdraws both before the
 * connections go.
 */
#include "support/core/TestSite.h"

#include "core/audit/AuditLog.h"
#include "core/context/CurrentUser.h"
#include "core/patients/PatientLock.h"
#include "core/patients/PersonalNumber.h"
#include "core/schema/Schema.h"
#include "core/site/SiteSettings.h"
#include "host/site/Site.h"
#include "platform/files/Files.h"

#include <QDir>
#include <QUuid>

namespace orvand {
namespace {

const QString kTemplate = "site_template";

// The host is read anew at each call, also when a TestDatabase is dropped. The variable must
// therefore still name the same server when that object ends.
ConnectionSettings onTestServer(const QString& database)
{
    const QString host = qEnvironmentVariable("ORVAND_TEST_PGHOST");
    if (host.isEmpty())
        throw Error("ORVAND_TEST_PGHOST is not set: run the tests with scripts/test.");
    return {.host = host, .database = database, .user = "postgres"};
}

void fillTemplate(const QString& database)
{
    // Local, so that it is gone before the rename: PostgreSQL will not rename a database, or copy
    // it as a template, while another session is connected to it.
    Connection db(onTestServer(database));
    db.open();
    seedNewSite(db, {.userName = TestSite::userName,
                     .password = TestSite::password,
                     .signatureCode = TestSite::signatureCode,
                     .fullName = TestSite::userFullName,
                     .dataFolder = scratchFolder()});
    seedArchiveTabs(db, {"Bilder", "Intraorala", "Extraorala", "Röntgen", "Övriga", "Filkopplingar"});
}

/// The first test to get here makes it, under another name until it is whole.
void ensureTemplate(Connection& server)
{
    // Test programs running in parallel wait here while one builds the template. Advisory locks
    // count per database, so all must connect to the same one, here postgres. If a step throws,
    // the lock ends with the session.
    server.execute("SELECT pg_advisory_lock(1)");
    if (!server.exists("SELECT 1 FROM pg_database WHERE datname = :name", {{"name", kTemplate}})) {
        // A run that broke off midway may have left this one behind.
        server.execute("DROP DATABASE IF EXISTS unfinished");
        server.execute("CREATE DATABASE unfinished");
        fillTemplate("unfinished");
        server.execute("ALTER DATABASE unfinished RENAME TO " + kTemplate);
    }
    server.execute("SELECT pg_advisory_unlock(1)");
}

void openPatiently(Connection& server)
{
    server.open();
    // Zero switches the timeout off, so a long wait for another test program's lock does not end
    // in an error.
    server.execute("SET lock_timeout = 0");
}

// Derives the identity from the patient number, so that different numbers get different ones.
// Patient 1234 gets the date 1 day after 4 March 1970 and the serial 234, hence the stem
// "700305-234"; the last digit is the first that the check accepts.
QString validPersonalNumber(int patient)
{
    const QString stem = QDate(1970, 3, 4).addDays(patient / 1000).toString("yyMMdd-") +
                         QString::number(patient % 1000).rightJustified(3, '0');
    int digit = 0;
    while (!CheckPersonnummer(stem + QString::number(digit), {}))
        ++digit;
    return stem + QString::number(digit);
}

TUlvenorUser systemUser(Connection& db)
{
    TUlvenorUser user;
    user.CurrentUserType = TUserTypes::utSystem;
    user.currentUser = 1;
    user.currentUserName = TestSite::userFullName;
    user.LoginUserName = TestSite::userName;
    // This query and the one for the clinic's name have no condition, so they rely on a new site
    // holding one user and one clinic.
    user.Signeringskod = db.text("SELECT SIGNKOD FROM USERS");
    user.UserHasSignRights = true;
    user.UserhasDeleteDicomDirRights = true;
    user.UserhasDeletePresentation = true;
    user.UserhasDeleteProcessing = true;
    user.CurrentKlinikNr = 1;
    user.CurrentKlinikname = db.text("SELECT KLINIK FROM TRKLINIK");
    return user;
}

} // namespace

// The Id128 form is 32 hexadecimal digits without dashes, so the name can stand unquoted in the
// SQL below.
TestDatabase::TestDatabase(Content content)
    : settings_(onTestServer("test_" + QUuid::createUuid().toString(QUuid::Id128)))
{
    Connection server(onTestServer("postgres"));
    openPatiently(server);
    if (content == Content::Site)
        ensureTemplate(server);
    server.execute("CREATE DATABASE " + settings_.database + " TEMPLATE " +
                   (content == Content::Site ? kTemplate : "template0"));
}

TestDatabase::~TestDatabase()
{
    try {
        Connection server(onTestServer("postgres"));
        openPatiently(server);
        // FORCE ends sessions that are still open, which would make a plain drop fail.
        server.execute("DROP DATABASE " + settings_.database + " WITH (FORCE)");
    } catch (const Error& error) {
        qWarning("%s", error.what());
    }
}

void TestDatabase::allowConnections(bool allowed) const
{
    // Goes through postgres because PostgreSQL refuses to close a database to connections from
    // within that same database.
    Connection server(onTestServer("postgres"));
    openPatiently(server);
    server.execute("ALTER DATABASE " + settings_.database + " ALLOW_CONNECTIONS " +
                   (allowed ? "true" : "false"));
}

// Members are initialised in the order the class declares them: the database must exist before the
// connections, and `dataFolder` before the three folders built from it. Keep that order when
// adding members.
TestSite::TestSite()
    : hostDb(database.settings(), Connection::Mode::Standing), db(database.settings()), context(hostDb, db),
      dataFolder(QDir(scratchFolder()).absolutePath() + '/'), pictureFolder(dataFolder + "Bilder/"),
      videoFolder(dataFolder + "Video/"), dicomFolder(dataFolder + "DICOM/")
{
    hostDb.open();
    db.open();
    for (const QString& folder : {pictureFolder, videoFolder, dicomFolder})
        makeFolder(folder);
    // The template was filled with the scratch folder of whichever test made it, so directory 1 of
    // each kind is pointed at this test's own folders.
    db.update("PATBILDKATALOG", {{"BILDKATDIR", pictureFolder}}, {{"BILDKATALOG", 1}});
    db.update("VIDEOKATALOGER", {{"KATALOG", videoFolder}}, {{"LOPNR", 1}});
    db.update("DICOMDIRS", {{"DICOMDIR", dicomFolder}}, {{"LOPNR", 1}});

    context.user = systemUser(db);
    context.paths.AppPath = context.paths.UlvAppDataPath = context.paths.SharedFilesDir = dataFolder;
    context.GlobConnectionString = database.settings().toString();
    context.DBConnection.ServerName = "localhost";
    context.DBConnection.Databasename = database.settings().database;
    setSiteConnection(&db);
    // The name is read at each call, so a test that changes the context's user changes the name
    // given to the log too.
    setAuditSource([this] { return AuditSource{&db, context.user.currentUserName, "1.0", 6}; });
}

TestSite::~TestSite()
{
    setAuditSource({});
    setSiteConnection(nullptr);
}

int TestSite::addPatient(const QString& firstName, const QString& lastName, const QString& personalNumber,
                         const Params& more)
{
    // A given PATIENTNR is looked up first, because the generated identity and the returned number
    // depend on it; no number is drawn then.
    const auto given = std::ranges::find(more, "PATIENTNR", &Param::name);
    const int number = given != more.end() ? given->value.toInt() : drawNumber("Kunder", "patientnr");
    const QString identity = personalNumber.isEmpty() ? validPersonalNumber(number) : personalNumber;
    db.insert("KUNDER", Params{{"PATIENTNR", number},
                               {"F_RNAMN", firstName},
                               {"EFTERNAMN", lastName},
                               {"PERSONNR", identity},
                               {"FODELSEDAG", birthDateOf(identity, {})},
                               {"KON", sexOf(identity, {})}} +
                            more);
    return number;
}

void TestSite::lockPatient(int patient)
{
    setPatientLocked(db, patient, true);
    context.PatientDataLockable = true;
}

QStringList TestSite::auditLog()
{
    QStringList lines;
    // The version cut out here is the one the constructor gives the audit source, so the two must
    // change together.
    for (const Row& row : db.rows("SELECT * FROM LOGGTBL ORDER BY LOGGDT"))
        lines << row.text("UACTION") + '|' + row.text("PATNR") + '|' + row.text("PRGPOS").remove(" v1.0");
    return lines;
}

// The statement runs on a connection of its own and always concerns `userName`, whoever the
// context's user is. The guard clears the hook instead of restoring an earlier one, so of two
// overlapping guards the first to end switches the check off for both. It must not outlive the
// site.
QScopeGuard<std::function<void()>> TestSite::changeUserElsewhere(const QString& sql)
{
    context.ownConnection.beforeWriting = [this](bool inTransaction) {
        confirmCurrentUser(context, inTransaction);
    };
    Connection otherWorkstation(database.settings());
    otherWorkstation.open();
    otherWorkstation.execute(sql, {{"name", userName}});
    return QScopeGuard<std::function<void()>>([this] { context.ownConnection.beforeWriting = nullptr; });
}

} // namespace orvand
