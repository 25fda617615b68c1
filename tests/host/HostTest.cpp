/*
 * Tests the host program's log-in, its choice of database server, its command line and its demo
 * content. Log-in and demo tests work on the database of SiteTest, while the server tests talk to
 * loopback listeners or to database servers of their own. Waiting times are not sat through: the
 * log-in tests move the stored times back with SQL, and LocalBrake takes a clock that the test
 * advances. Prompts are answered and recorded by ScriptedPrompts. Widgets are found by object name
 * and messages are compared with their Swedish texts, so a change to either has to be made here
 * too.
 */
#include "admin/patients/PatientSearch.h"
#include "core/credentials/Credential.h"
#include "core/patients/PersonalNumber.h"
#include "core/site/FieldCounters.h"
#include "host/app/Accounts.h"
#include "host/app/HostOptions.h"
#include "host/app/HostProgram.h"
#include "host/app/LocalBrake.h"
#include "host/app/LoginWindow.h"
#include "host/app/ServerDialog.h"
#include "host/app/SiteLocation.h"
#include "host/demo/DemoDicom.h"
#include "host/demo/DemoPatients.h"
#include "host/demo/DemoSite.h"
#include "platform/files/Files.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"
#include "support/core/Widgets.h"
#include "support/platform/DicomObjects.h"
#include "support/platform/NetworkDatabaseServer.h"
#include "support/platform/Testing.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QProcess>
#include <QSpinBox>

#include <gmock/gmock.h>

#include <array>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvand {
namespace {

class Login : public SiteTest {};

TEST_F(Login, OnlyAnActiveUsersOwnPasswordIsAccepted)
{
    // The name in capitals must find the same user as userName does.
    const auto account = authenticate(hostDb, "ANNA", password);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->user.CurrentUserType, TUserTypes::utSystem);
    EXPECT_EQ(account->user.currentUserName, userFullName);
    EXPECT_FALSE(account->user.userTypeIsReadOnly || account->passwordExpired);

    // The last of these is the password as the account itself carries it. It must not work when
    // typed, or reading it would be as good as knowing the password.
    for (const QString& wrong : {QString(), QString("fel"), account->user.LoginPassword})
        EXPECT_FALSE(authenticate(hostDb, userName, wrong));
    // In SQL's LIKE, "%" matches any text, so a log-in that compared names that way would let it
    // through.
    EXPECT_FALSE(authenticate(hostDb, "%", password));
    // The right password is used once more, so that only the AKTIV flag can explain the refusal.
    db.execute("UPDATE USERS SET AKTIV = 'F'");
    EXPECT_FALSE(authenticate(hostDb, userName, password));
}

TEST_F(Login, AClinicCaregiverGetsHerClinicAndHerClearSecretsAreHashed)
{
    db.insert("KLINIK", {{"KLINIKNR", 7}, {"KLINIK", "Norra"}});
    db.insert("KLINVARDGIVARE", {{"VARDGIVARENR", 1}, {"KLINIKNR", 7}, {"VARDGIVARE", "Olga Ort"}});
    // Both secrets are put in as clear text, the state that the first log-in has to cope with and
    // then end.
    db.insert("USERS", {{"LOPNR", 2},
                        {"USNAME", "olga"},
                        {"PASSWD", "klartext"},
                        {"SIGNKOD", "77"},
                        {"SIGN", -1},
                        {"USERTYPE", "OTR"},
                        {"READ_RIGHTS", true}});

    const TUlvenorUser user = authenticate(hostDb, "olga", "klartext").value().user;
    // Neither name is in the USERS row, which only knows "olga". They come from the two clinic
    // tables.
    EXPECT_EQ(user.currentUserName + ' ' + user.CurrentKlinikname, "Olga Ort Norra");
    EXPECT_TRUE(user.CurrentUserType == TUserTypes::utOTR && user.userTypeIsReadOnly &&
                user.UserHasSignRights);
    // Read only after the log-in, since it is the log-in that replaces the clear values.
    const Row stored = db.row("SELECT * FROM USERS WHERE LOPNR = 2").value();
    EXPECT_TRUE(Credential::isHashed(stored.text("PASSWD")) && Credential::isHashed(stored.text("SIGNKOD")));
    // The second log-in runs against the hash that the first one stored, so it shows that the
    // password still works after the change.
    EXPECT_TRUE(Credential::matches("77", user.Signeringskod) && authenticate(hostDb, "olga", "klartext"));
}

TEST_F(Login, AnExpiredPasswordMustBeChangedFirst)
{
    SetFieldCounter(db, "ORVANDUSERS", "MUSTCHANGEPASSWORD", 1);
    // The password is made 32 days old, which the test counts as expired while MUSTCHANGEPASSWORD
    // is 1.
    db.execute("UPDATE USERS SET REGISTRATION_DATE = CURRENT_DATE - 32");
    ScriptedPrompts prompts;
    LoginWindow window;
    window.Database1().setSettings(database.settings());
    int logins = 0;
    QObject::connect(&window, &LoginWindow::loggedIn, [&] { ++logins; });

    // An empty answer to the request for a new password leaves the user outside, although the old
    // password was right.
    prompts.type({});
    window.logIn(userName, password);
    EXPECT_EQ(logins, 0);

    // The answers are used up in order: the old password again, which is refused, then a pair that
    // differs in its last letter, then a pair that matches.
    for (const char* typed : {password, password, "nyare", "nyarx", "nyare", "nyare"})
        prompts.type(typed);
    window.logIn(userName, password);
    // The new password is current, so this log-in asks for nothing. Together with the one that
    // followed the change, that makes two.
    window.logIn(userName, "nyare");
    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(prompts.shown("Samma lösenord som förut!") && prompts.shown("Bekräfta var fel!"));
}

TEST_F(Login, WrongPasswordsForANameMakeItsNextTriesWaitLongerOnEveryWorkstation)
{
    ScriptedPrompts prompts;
    // The two windows share nothing but the database, so a wait that shows up in both must be
    // stored there.
    std::array<LoginWindow, 2> workstations;
    int logins = 0;
    for (LoginWindow& window : workstations) {
        window.Database1().setSettings(database.settings());
        QObject::connect(&window, &LoginWindow::loggedIn, [&] { ++logins; });
    }
    const auto tryAs = [&](LoginWindow& window, const QString& name, const QString& typed) {
        // Cleared first, so that the text returned belongs to this try. It is empty if the try
        // showed nothing.
        prompts.clear();
        window.logIn(name, typed);
        return prompts.lastText().toStdString();
    };
    const auto letTimePass = [&](const char* interval) {
        // Both times are moved by the same amount, which looks to the brake just as if that much
        // time had gone by.
        db.execute(QString("UPDATE INLOGGNINGSFORSOK SET LASTTRY = LASTTRY - interval '%1', "
                           "NEXTTRY = NEXTTRY - interval '%1'")
                       .arg(interval));
    };
    const std::string waitAgain = "För många felaktiga lösenord för användaren. Vänta";

    EXPECT_EQ(tryAs(workstations[0], userName, "fel"), "Felaktigt användarnamn eller lösenord!");
    // The second failure still costs nothing. The third one, below, brings the first wait of 5
    // seconds.
    tryAs(workstations[0], userName, "fel");
    EXPECT_THAT(tryAs(workstations[0], userName, "fel"), testing::EndsWith("kan göras om 5 sekunder."));
    // The right password waits too, on another workstation and under the name in other letters.
    EXPECT_THAT(tryAs(workstations[1], userName, password), testing::StartsWith(waitAgain));
    // A space in front and capitals must not give the name a count of its own.
    EXPECT_THAT(tryAs(workstations[1], " ANNA", password), testing::StartsWith(waitAgain));
    // The wait belongs to one name, so another name at the same workstation is still tried at
    // once.
    EXPECT_EQ(tryAs(workstations[1], "bertil", "fel"), "Felaktigt användarnamn eller lösenord!");
    EXPECT_EQ(logins, 0);

    for (const char* waited : {"10", "20", "40", "80", "160", "300", "300"}) {
        // Six minutes is more than the longest wait of 300 seconds, so the next try is let through
        // and counted. It is far less than the hour after which the count starts over. The waits
        // double from 5 up to 160, and the next would be 320 but stops at 300.
        letTimePass("6 minutes");
        EXPECT_THAT(tryAs(workstations[1], userName, "fel"),
                    testing::EndsWith(QString("kan göras om %1 sekunder.").arg(waited).toStdString()));
    }
    letTimePass("6 minutes");
    tryAs(workstations[0], userName, password);
    EXPECT_EQ(logins, 1);
    // The right log-in cleared the count for this name, so a wrong password is again answered
    // without a wait.
    EXPECT_EQ(tryAs(workstations[0], userName, "fel"), "Felaktigt användarnamn eller lösenord!");

    // An hour without tries starts the count over.
    tryAs(workstations[0], userName, "fel");
    // This is the third failure since the count was cleared, so a wait is now due. Were the count
    // still kept after the 61 minutes, the next failure would be the fourth and name a wait of 10
    // seconds.
    tryAs(workstations[0], userName, "fel");
    letTimePass("61 minutes");
    EXPECT_EQ(tryAs(workstations[1], userName, "fel"), "Felaktigt användarnamn eller lösenord!");
}

TEST_F(Login, WrongPasswordsForManyNamesAtOneWorkstationMakeItsNextTriesWaitAndFillNoTable)
{
    ScriptedPrompts prompts;
    LoginWindow window;
    window.Database1().setSettings(database.settings());
    int logins = 0;
    QObject::connect(&window, &LoginWindow::loggedIn, [&] { ++logins; });
    const auto tryAs = [&](const QString& name, const QString& typed) {
        prompts.clear();
        window.logIn(name, typed);
        return prompts.lastText().toStdString();
    };
    // One password tried on many names, each new to the brake.
    for (int each = 1; each < 20; ++each)
        EXPECT_EQ(tryAs(QString("namn%1").arg(each), "sommar"), "Felaktigt användarnamn eller lösenord!");
    // The loop made 19 failures without a wait, so this twentieth is the first to hold up the
    // workstation. The name itself is new and has no failures of its own.
    EXPECT_THAT(tryAs("namn20", "sommar"), testing::EndsWith("på den här datorn kan göras om 5 sekunder."));
    // This user has not failed once, yet has to wait too, and the message blames the computer
    // instead of the user.
    EXPECT_THAT(tryAs(userName, password),
                testing::StartsWith("För många felaktiga lösenord på den här datorn."));
    EXPECT_EQ(logins, 0);
    // Only the end of the wait is moved. The time of the last try is left alone.
    db.execute("UPDATE INLOGGNINGSFORSOK SET NEXTTRY = NEXTTRY - interval '6 minutes'");
    tryAs(userName, password);
    EXPECT_EQ(logins, 1);
    // However long a stranger keeps at it, the right log-ins there wait at most a minute between tries.
    for (const char* waited : {"10", "20", "40", "60", "60"}) {
        // The first wait here is 10 seconds and not 5, so the right log-in above did not clear the
        // workstation's count as it clears a name's. Two minutes is past the limit of 60 seconds,
        // so every try in this loop is let through.
        db.execute("UPDATE INLOGGNINGSFORSOK SET LASTTRY = LASTTRY - interval '2 minutes', "
                   "NEXTTRY = NEXTTRY - interval '2 minutes'");
        // The names are new, so only the workstation's count can cause the wait. "främling60"
        // comes twice, which is still below the third failure that makes a name wait.
        EXPECT_THAT(tryAs(QString("främling") + waited, "sommar"),
                    testing::EndsWith(
                        QString("på den här datorn kan göras om %1 sekunder.").arg(waited).toStdString()));
    }
    // Ends the workstation's wait, or the try for "nyast" below would be turned away before it was
    // counted.
    db.execute("UPDATE INLOGGNINGSFORSOK SET NEXTTRY = NEXTTRY - interval '2 minutes'");

    // However many names are invented, the brake keeps a bounded number, and the latest.
    db.execute(
        "INSERT INTO INLOGGNINGSFORSOK (USNAME, FAILURES, LASTTRY, NEXTTRY) SELECT 'påhittad' || n, 1, "
        "clock_timestamp() - n * interval '1 second', clock_timestamp() FROM generate_series(1, 10000) n");
    // Row n was last tried n seconds ago, so "påhittad10000" is the oldest of those inserted. The
    // new name takes the table past 10,000 rows, and the oldest have to make room for it.
    tryAs("nyast", "sommar");
    EXPECT_EQ(db.integer("SELECT COUNT(*) FROM INLOGGNINGSFORSOK"), 10'000);
    EXPECT_TRUE(db.exists("SELECT 1 FROM INLOGGNINGSFORSOK WHERE USNAME = 'nyast'"));
    EXPECT_FALSE(db.exists("SELECT 1 FROM INLOGGNINGSFORSOK WHERE USNAME = 'påhittad10000'"));
}

TEST(SiteLocation, APrivateDataFolderIsTheUsersAloneWhateverTheUmask)
{
    // With a permissive umask, the narrow modes below can only come from the program itself.
    const PermissiveUmask umask;
    const QString above = scratchFolder() + "/ny";
    // Neither "ny" nor the folder inside it exists yet, so both have to be created, and both
    // private.
    SiteLocation location({.dataFolder = above + "/orvand"});
    location.setSharedServer({});
    EXPECT_EQ(modeOf(above), 0700u);
    EXPECT_EQ(modeOf(above + "/orvand"), 0700u);
    EXPECT_EQ(modeOf(above + "/orvand/server.ini"), 0600u);

    // One that an older version left readable by others.
    const QString older = scratchFolder() + "/äldre";
    ASSERT_EQ(::mkdir(QFile::encodeName(older), 0755), 0);
    // Opening the folder is enough to narrow it. Nothing is saved here.
    SiteLocation narrowed({.dataFolder = older});
    EXPECT_EQ(modeOf(older), 0700u);
    // A shared server's site may lie in a folder that a clinic has set up for its group.
    const QString clinics = scratchFolder() + "/klinik";
    // A temporary object first makes the folder and its server.ini, and the clinic's mode is set
    // afterwards, as an administrator would do it.
    SiteLocation({.dataFolder = clinics}).setSharedServer(ConnectionSettings{.host = "db.example.org"});
    // Group access together with the set-group-ID bit is what marks the folder as a group's.
    // Narrowing it to 0700 would shut the colleagues out.
    ASSERT_EQ(::chmod(QFile::encodeName(clinics), 02770), 0);
    SiteLocation shared({.dataFolder = clinics});
    EXPECT_EQ(modeOf(clinics), 02770u);
    // One of the user's own, for a shared server, also holds the server's password and its key.
    const QString own = scratchFolder() + "/egen";
    SiteLocation({.dataFolder = own}).setSharedServer(ConnectionSettings{.host = "db.example.org"});
    // This folder too holds the settings of a shared server, so only its mode sets it apart from
    // the clinic's. With 0755 the group may not write, and the folder is narrowed.
    ASSERT_EQ(::chmod(QFile::encodeName(own), 0755), 0);
    SiteLocation ownShared({.dataFolder = own});
    EXPECT_EQ(modeOf(own), 0700u);
}

TEST(SiteLocation, ASharedServerIsRememberedWithoutAClearPasswordAndHasItsOwnSettings)
{
    const HostOptions options{.dataFolder = scratchFolder()};
    const ConnectionSettings server{"db.example.org", 5433,          "orvand", "klinik",
                                    "mycket hemligt", "/etc/ca.pem", true};
    SiteLocation location(options);
    // Taken before the switch, to compare with the branch that the shared server gets.
    const QString privateBranch = location.settingsBranch();
    location.setSharedServer(server);

    // A new SiteLocation knows only the folder, so equal settings here must have come from what
    // was saved there.
    EXPECT_EQ(SiteLocation(options).reachDatabase().toString(), server.toString());
    EXPECT_FALSE(readFile(options.dataFolder + "/server.ini").contains("hemligt"));
    EXPECT_NE(location.settingsBranch(), privateBranch);
}

/// Plays a database server on a loopback port as far as asking for the password in the clear, and
/// keeps every byte that it is sent.
class PasswordCatcher {
public:
    // The socket is listening before the constructor returns, so a client may connect at once,
    // even if the thread has not yet reached accept().
    PasswordCatcher() : socket_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        // Port 0 lets the system pick a free port, and getsockname() then tells which one it was.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        if (bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(socket_, 4) != 0 ||
            getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback port");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            // Clients are served one at a time. The loop ends when accept() fails, which the
            // destructor brings about.
            for (int client; (client = accept(socket_, nullptr, nullptr)) >= 0;) {
                serve(client);
                close(client);
            }
        });
    }
    ~PasswordCatcher()
    {
        // On Linux this wakes a thread that is blocked in accept(), so join() can return. The
        // descriptor is closed only after that, or its number could be reused while the thread
        // still holds it.
        shutdown(socket_, SHUT_RDWR);
        thread_.join();
        close(socket_);
    }

    int port() const { return port_; }
    QByteArray takeReceived()
    {
        const std::lock_guard lock(mutex_);
        // Emptied as it is read, so each call returns only what has arrived since the one before.
        return std::exchange(received_, {});
    }

private:
    // Loops because recv() may deliver less than was asked for. It returns false when the client
    // hangs up, an error occurs or the time runs out, but the bytes that came before that are kept
    // in received_.
    bool read(int client, char* into, size_t size)
    {
        for (size_t done = 0; done < size;) {
            const ssize_t got = recv(client, into + done, size - done, 0);
            if (got <= 0)
                return false;
            // Locked only after recv() has returned, so takeReceived() never has to wait for a
            // silent client.
            const std::lock_guard lock(mutex_);
            received_.append(into + done, got);
            done += size_t(got);
        }
        return true;
    }

    /// Refuses encryption, then asks for the password, which the client sends as a message of its own.
    void serve(int client)
    {
        // Limits each recv() to 10 seconds, so a client that falls silent cannot hold the thread,
        // and with it the destructor, for good.
        const timeval patience{.tv_sec = 10, .tv_usec = 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        for (bool started = false; !started;) {
            // The length comes in network byte order and counts its own 4 bytes, so at least 4
            // more must follow. The upper limit keeps a nonsense length from causing a huge
            // allocation.
            uint32_t length = 0;
            if (!read(client, reinterpret_cast<char*>(&length), 4) || ntohl(length) < 8 ||
                ntohl(length) > 10'000)
                return;
            QByteArray body(qsizetype(ntohl(length) - 4), '\0');
            if (!read(client, body.data(), size_t(body.size())))
                return;
            // A body of just 4 bytes is a PostgreSQL client's request for encryption. It is
            // answered with "N", after which a client that accepts this goes on in the clear with
            // a longer start message, and that ends the loop.
            started = body.size() != 4;
            if (!started && send(client, "N", 1, MSG_NOSIGNAL) != 1)
                return;
        }
        const char askInTheClear[] = {'R', 0, 0, 0, 8, 0, 0, 0, 3};
        std::array<char, 5> head{};
        if (send(client, askInTheClear, sizeof askInTheClear, MSG_NOSIGNAL) != sizeof askInTheClear ||
            !read(client, head.data(), head.size()))
            return;
        uint32_t length = 0;
        // Copied because the length starts at the second byte of head, where it need not be
        // aligned for an integer.
        memcpy(&length, head.data() + 1, 4);
        // The length includes itself but not the type byte. A password of 14 letters with its
        // closing zero takes 15 bytes, so the client sends 19 and 15 are read here. The clamp
        // bounds the buffer at 0 to 996 bytes.
        QByteArray password(qsizetype(std::clamp(ntohl(length), 4u, 1'000u) - 4), '\0');
        read(client, password.data(), size_t(password.size()));
    }

    int socket_;
    int port_ = 0;
    std::mutex mutex_;
    // Filled by the thread and emptied by the test, so mutex_ must be held for both.
    QByteArray received_;
    std::thread thread_;
};

TEST(ServerDialog, NeverShowsTheStoredPasswordAndSendsItOnlyWhereItWasStored)
{
    ScriptedPrompts prompts;
    PasswordCatcher stored;
    PasswordCatcher other;
    const ConnectionSettings server{"127.0.0.1", stored.port(), "orvand", "klinik", "mycket hemligt"};
    // Opens the dialog on the stored settings, changes one field, accepts, and returns what
    // reached the catcher. Leaving out typed means that no new password is entered, and proof is
    // the stored password unless stated otherwise.
    const auto passwordSentTo = [&](PasswordCatcher& catcher, const QString& field, const QVariant& value,
                                    const QString& typed = {}, const QString& proof = "mycket hemligt") {
        // A new brake for each dialog, so that the wrong guesses made below do not make later
        // rounds wait.
        LocalBrake proofs;
        ServerDialog dialog(server, "server.ini", proofs);
        auto* password = dialog.findChild<QLineEdit*>("password");
        EXPECT_TRUE(password->text().isEmpty());
        if (!typed.isEmpty())
            password->setText(typed);
        dialog.findChild<QLineEdit*>("storedPassword")->setText(proof);
        // The kind of widget found under the name decides how the value is entered: a text line, a
        // number, or else a check box.
        if (auto* line = dialog.findChild<QLineEdit*>(field))
            line->setText(value.toString());
        else if (auto* number = dialog.findChild<QSpinBox*>(field))
            number->setValue(value.toInt());
        else
            dialog.findChild<QCheckBox*>(field)->setChecked(value.toBool());
        dialog.accept();
        // The catcher stores each byte as it reads it, before it hangs up, so a password it was
        // sent is already here once the connection has failed.
        return catcher.takeReceived();
    };

    // The host is set to the value it already had. Nothing counts as changed, so the stored
    // password may go there without being typed.
    EXPECT_TRUE(passwordSentTo(stored, "host", server.host).contains("mycket hemligt"));
    // A new password for the same server, as when it has been changed on the server, needs no proof.
    EXPECT_TRUE(passwordSentTo(stored, "host", server.host, "nytt lösen", "").contains("nytt lösen"));
    // Each row changes a single field. The catcher named is the one a connection would reach:
    // "localhost" leads to the same listener as the stored address, yet counts as another server.
    const struct {
        const char* field;
        QVariant value;
        PasswordCatcher& reached;
    } changes[] = {{"port", other.port(), other},
                   {"host", "localhost", stored},
                   {"database", "annan", stored},
                   {"user", "annan", stored},
                   {"allowPlain", true, stored}};
    for (const auto& [field, value, reached] : changes) {
        // With a wrong proof there is no connection at all, even though a new password was typed.
        EXPECT_TRUE(passwordSentTo(reached, field, value, "nytt lösen", "gissat").isEmpty()) << field;
        EXPECT_TRUE(prompts.shown("Det nuvarande sparade lösenordet måste skrivas in")) << field;
        prompts.clear();
        // The proof is right here but no new password is given. The server is contacted, which
        // sent not being empty shows, but the stored password stays behind.
        const QByteArray sent = passwordSentTo(reached, field, value);
        EXPECT_FALSE(sent.isEmpty()) << field;
        EXPECT_FALSE(sent.contains("hemligt")) << field;
        EXPECT_TRUE(prompts.shown("skriv lösenordet igen")) << field;
        prompts.clear();
        EXPECT_TRUE(passwordSentTo(reached, field, value, "nytt lösen").contains("nytt lösen")) << field;
    }
    // The catchers never let anyone in, so even the tries that were allowed end with this message.
    EXPECT_TRUE(prompts.shown("Det gick inte att ansluta till databasen!"));

    // Another CA could vouch for a stranger as this server.
    LocalBrake proofs;
    ServerDialog dialog(server, "server.ini", proofs);
    dialog.findChild<QLineEdit*>("caFile")->setText("/tmp/annan-ca.pem");
    // The dialog is not accepted here. What it would hand over already lacks the password once the
    // CA file differs.
    EXPECT_TRUE(dialog.server()->password.isEmpty());
}

class DemoPictures : public SiteTest {};

TEST(HostProgram, OnlyWhoeverTypesTheStoredPasswordMayLeaveTheStoredServer)
{
    ScriptedPrompts prompts;
    const NetworkDatabaseServer site(std::nullopt);
    // This server lets anyone in, so a refusal in the table below can only come from the demand
    // for the stored password and not from a failed log-in.
    const NetworkDatabaseServer stranger(std::nullopt, NetworkDatabaseServer::Admits::Anyone);
    // The brake reads this variable through its clock, so the test lets time pass by adding to it.
    std::chrono::steady_clock::time_point now;
    LocalBrake proofs([&] { return now; });
    SiteLocation location({.dataFolder = scratchFolder()});
    location.setSharedServer(site.settings());
    // Admitted by a client certificate, a password file or the socket's peer: there is nothing to prove.
    SiteLocation withoutPassword({.dataFolder = scratchFolder()});
    ConnectionSettings open = stranger.settings();
    open.password.clear();
    withoutPassword.setSharedServer(open);
    const QString removeTheFile = "ta bort filen " + withoutPassword.serverFile();

    // The rows run in order and share one brake, so they cannot be rearranged. Tries without any
    // proof do not count as guesses, since the first "gissat" costs 5 seconds. After 4 of them 1
    // remains, after 1 more the next wrong guess is heard and costs 10, and when those have passed
    // the right password works.
    const struct {
        const char* name;
        SiteLocation& from;
        /// 0 for the private database.
        int toPort;
        QString proof;
        int secondsLater;
        bool changes;
        QString told;
    } tries[] = {
        {"to a server that asks for no password", location, stranger.settings().port, "", 0, false,
         "måste skrivas in"},
        {"to the private database", location, 0, "", 0, false, "måste skrivas in"},
        {"with a wrong guess", location, stranger.settings().port, "gissat", 0, false,
         "Nästa försök kan göras om 5 sekunder."},
        {"with the password before the wait has passed", location, 0, NetworkDatabaseServer::password, 4,
         false, "Vänta 1 sekunder"},
        {"with a second wrong guess", location, 0, "gissat", 1, false,
         "Nästa försök kan göras om 10 sekunder."},
        {"by someone who knows the password", location, stranger.settings().port,
         NetworkDatabaseServer::password, 10, true, ""},
        {"from a server without a password to another", withoutPassword, site.settings().port, "", 600, false,
         removeTheFile},
        {"from a server without a password to the private database", withoutPassword, 0, "", 0, false,
         removeTheFile},
    };
    for (const auto& [name, from, toPort, proof, secondsLater, changes, told] : tries) {
        now += std::chrono::seconds(secondsLater);
        prompts.clear();
        // Taken before the dialog, so that a refused change can be shown to have left the settings
        // as they were.
        const ConnectionSettings before = from.sharedServer().value();
        // Must be set up before chooseServer() is called, which does not return until its dialog
        // has been dealt with.
        const OnNextDialog act([&](QDialog& dialog) {
            if (toPort)
                child<QSpinBox>(dialog, "port").setValue(toPort);
            else
                child<QGroupBox>(dialog, "shared").setChecked(false);
            // The field is looked up without being demanded, so the rows also work with a dialog
            // that does not have it.
            if (auto* field = dialog.findChild<QLineEdit*>("storedPassword"))
                field->setText(proof);
            dialog.accept();
        });
        EXPECT_EQ(HostProgram::chooseServer(from, proofs, nullptr), changes) << name;
        const auto stored = from.sharedServer();
        ASSERT_TRUE(stored) << name;
        // After a change the old password must not have come along to the new server.
        if (changes)
            EXPECT_TRUE(stored->port == toPort && stored->password.isEmpty()) << name;
        else
            EXPECT_EQ(stored->toString(), before.toString()) << name;
        // A row with no text to expect demands that nothing at all was shown.
        EXPECT_TRUE(told.isEmpty() ? prompts.lastText().isEmpty() : prompts.shown(told))
            << name << ": " << prompts.lastText().toStdString();
    }
}

TEST(LocalBrake, EachWrongGuessDoublesTheWaitUpToFiveMinutesAndARightOneEndsIt)
{
    std::chrono::steady_clock::time_point now;
    LocalBrake brake([&] { return now; });
    EXPECT_EQ(brake.secondsToWait(), 0);
    QList<int> waits;
    // The clock stands still, so each guess counts even during a wait. Doubling 5 seconds 39 times
    // would overflow an int, which makes 40 guesses a test of the limit as well.
    for (int guess = 0; guess < 40; ++guess)
        waits << brake.wrongGuess();
    EXPECT_EQ(waits.mid(0, 8), (QList<int>{5, 10, 20, 40, 80, 160, 300, 300}));
    EXPECT_EQ(waits.last(), 300);
    // This leaves 0.999 seconds of the 300, which must round up to 1. Rounding down would announce
    // 0 while the wait still lasts.
    now += std::chrono::milliseconds(299'001);
    EXPECT_EQ(brake.secondsToWait(), 1);
    now += std::chrono::seconds(1);
    EXPECT_EQ(brake.secondsToWait(), 0);
    brake.rightGuess();
    // Back to 5 rather than 300, so the right guess has cleared the count and not just the current
    // wait.
    EXPECT_EQ(brake.wrongGuess(), 5);
}

TEST(ServerDialog, SuggestsTheSocketFolderForAServerOnThisComputerThatNobodyVouchesFor)
{
    LocalBrake proofs;
    ServerDialog dialog(std::nullopt, "server.ini", proofs);
    dialog.findChild<QGroupBox*>("shared")->setChecked(true);
    // The hint is wanted only when the host is this computer and no CA file is given. A host that
    // is itself a folder already uses the socket.
    const struct {
        QString host;
        QString caFile;
        bool suggested;
    } cases[] = {{"localhost", "", true},
                 {"127.0.0.1", "", true},
                 {"::1", "", true},
                 {"localhost", "/etc/ca.pem", false},
                 {"/var/run/postgresql", "", false},
                 {"db.kliniken.lan", "", false}};
    for (const auto& [host, caFile, suggested] : cases) {
        // One dialog serves all cases, so both fields are set each time and nothing is left over
        // from the case before.
        dialog.findChild<QLineEdit*>("host")->setText(host);
        dialog.findChild<QLineEdit*>("caFile")->setText(caFile);
        // The dialog is never shown, so isVisible() would be false for every widget in it.
        // isHidden() tells whether the hint itself has been hidden.
        EXPECT_EQ(!dialog.findChild<QLabel*>("socketHint")->isHidden(), suggested) << host.toStdString();
    }
}

TEST(DemoPatients, HaveValidAndDistinctPersonalNumbers)
{
    // A set drops duplicates, so it reaches the full count only if all 60,000 numbers differ.
    QSet<QString> numbers;
    constexpr int count = 60'000;
    for (int number = 1; number <= count; ++number)
        numbers << inventedPatient(number).personalNumber;
    EXPECT_EQ(numbers.size(), count);
    // The check of the number and of the sex it states is made on the first three patients and the
    // last one.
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
    // Without these the program has no display to open, so it would fail if it started its windows
    // before answering.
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
    // The request for text counts even when it comes after another option. The temporary array
    // lives until the whole expression is done, so the pointer into it holds.
    EXPECT_TRUE(HostOptions::asksOnlyForText(3, std::array{"orvand", "--demo", "--version"}.data()));
    EXPECT_FALSE(HostOptions::asksOnlyForText(2, std::array{"orvand", "--demo"}.data()));
}

class Demo : public SiteTest {};

TEST_F(Demo, OpensOnAFullArchiveAndAFirstSearchFindsPictures)
{
    fillDemoSite(context);
    EXPECT_EQ(HostOptions::fromCommandLine({"orvand", "--demo"}).patient, kDemoPatient);
    // A patient named on the command line goes before the demo's own.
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
    // The query above shows that each fixed tab has something, and this one that the patient has
    // at least 20 pictures in all.
    EXPECT_GE(db.integer("SELECT COUNT(*) FROM PATBILDER WHERE PATIENTNR = :nr", {{"nr", kDemoPatient}}), 20);
    for (const QString text : {"e", "s", "ö", "h"}) {
        // Counts the patients found who have a picture in some tab. The comparison adds 1 or 0 for
        // each row, however many tabs there are.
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
    // An assertion, since the loop below would pass without checking a single file if the folder
    // were empty.
    ASSERT_EQ(files.size(), 5);
    for (const QString& file : files)
        EXPECT_THAT(iodErrors(file), testing::IsEmpty()) << file.toStdString();
}

} // namespace
} // namespace orvand
