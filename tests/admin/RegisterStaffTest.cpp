/*
 * Exercises users, their secrets, caregivers, caregiver types and the caregiver card through their
 * forms, and judges the outcome by the rows stored and the messages shown. Many tests let another
 * workstation step in: a form reads a row, the row is changed by plain SQL, a second connection or
 * a second program, and then the form saves. That order is what gives the form stale data. A
 * change to another field must survive such a save, while a change to the same field must make it
 * fail and leave the typed text in place.
 */
#include "admin/patients/TfrmLockPatient.h"
#include "admin/staff/TFVGivar.h"
#include "admin/users/TfrmPassCode.h"
#include "core/credentials/Credential.h"
#include "core/site/FieldCounters.h"
#include "support/admin/RegisterTest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>

#include <gmock/gmock.h>

using namespace orvand;

namespace {

class Users : public RegisterTest {
protected:
    // Leaves a filled but unsaved form. The handler must be in place before the click, because the
    // click opens a dialog, and its OK takes the caregiver that the dialog has already chosen.
    // Tests therefore insert their caregivers beforehand.
    void startNewUser(const QString& name, const QString& secret, const QString& code)
    {
        const OnNextDialog choose([](QDialog& dialog) { click(dialog, "okButton"); });
        click(open("Anvandare"), "users/add");
        typeInto(page(), "USNAME", name);
        typeInto(page(), "PASSWD", secret);
        typeInto(page(), "SIGNKOD", code);
    }

    // Queues the texts in the order in which save asks for them. A secret confirmed in an earlier,
    // refused save is not asked for again while it is unchanged, so a later call may need fewer
    // texts.
    bool saveConfirming(const QStringList& confirmations)
    {
        for (const QString& typed : confirmations)
            prompts.type(typed);
        return window->save();
    }

    Row user(const QString& name)
    {
        return db.row("SELECT * FROM USERS WHERE USNAME = :name", {{"name", name}}).value();
    }

    /// Another system user, who works here from now on, so that the test user's row is only edited.
    void workAsAnotherSystemUser()
    {
        db.execute("INSERT INTO USERS (LOPNR, USNAME, PASSWD, USERTYPE, SIGN, WRITE_RIGHTS) "
                   "SELECT LOPNR + 100, 'zorro', PASSWD, USERTYPE, SIGN, WRITE_RIGHTS FROM USERS "
                   "WHERE USNAME = :name",
                   {{"name", userName}});
        context.user.LoginUserName = "zorro";
    }
};

class Caregivers : public RegisterTest {
protected:
    QString stored()
    {
        // CONCAT_WS passes over NULL, so a missing number leaves no separator: Överläkare and
        // 08-123 without a home number give Överläkare|08-123.
        return db.text(
            "SELECT CONCAT_WS('|', TITEL, TELJOBB, TELHEM) FROM VARDGIVARE WHERE VARDGIVARENR = 1");
    }
};

/// The caregiver card in a program of its own, worked through its input.
class CardProgram {
public:
    // Returns once the program has reported loaded; the tests count on the row being read by then,
    // so that two programs built one after the other start from the same stored row. Output before
    // that line is skipped, and offscreen lets the program run without a display.
    CardProgram(const ConnectionSettings& database, int caregiver)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(environment);
        process_.start(QCoreApplication::applicationDirPath() + "/workstation",
                       {database.toString(), "caregiver", QString::number(caregiver)});
        while (nextLine() != "loaded") {
        }
    }
    ~CardProgram()
    {
        // Closes the program's input and gives it time to end, because destroying a QProcess that
        // still runs kills its program.
        process_.closeWriteChannel();
        process_.waitForFinished();
    }

    /// Presses "Ändra", types each "COLUMN TEXT", presses "Spara", and gives what came of it.
    QString save(const QStringList& typed)
    {
        // For TITEL Specialist the program receives the lines Post, set TITEL Specialist and save.
        // They are sent in one go, and a single line is read as the answer.
        QStringList lines{"Post"};
        for (const QString& each : typed)
            lines << "set " + each;
        process_.write((lines << "save").join('\n').toUtf8() + '\n');
        return nextLine();
    }
    void undo() { process_.write("undo\n"); }

private:
    QString nextLine()
    {
        // Output can arrive in pieces, so the loop waits until a whole line is there. The 60
        // seconds count anew for each wait; when they run out, or the program has ended, its error
        // output goes into the exception and the test does not hang.
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(60'000))
                throw std::runtime_error("the card program said nothing: " +
                                         process_.readAllStandardError().toStdString());
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    QProcess process_;
};

} // namespace

TEST_F(Users, ANewUserIsStoredWithHashedSecretsOnceEverythingIsRight)
{
    db.insert("VARDGIVARE", {{"VARDGIVARENR", 50}, {"VARDGIVARE", "Bo Berg"}});
    const QString secret = "Ett långt lösenord";
    startNewUser("bo", secret, "");
    EXPECT_FALSE(window->save());
    EXPECT_TRUE(prompts.lastText().endsWith("måste fyllas i!"));
    typeInto(page(), "SIGNKOD", signatureCode);
    EXPECT_FALSE(window->save());
    EXPECT_EQ(prompts.lastText(), "Användarnamnet måste innehålla minst 5 tecken");

    typeInto(page(), "USNAME", "bosse");
    // The lower-case text is refused and the password asked for again, which the second text
    // settles; the third confirms the code. The save then still fails, as the test user already
    // has that code.
    EXPECT_FALSE(saveConfirming({secret.toLower(), secret, signatureCode}));
    EXPECT_TRUE(prompts.shown("Bekräfta var fel!"));
    EXPECT_TRUE(prompts.lastText().startsWith("Denna signaturkod finns redan!"));
    prompts.answer(Answer::Yes);
    EXPECT_FALSE(window->showPage("POSTNR")) << "a refused save keeps the edit";

    typeInto(page(), "SIGNKOD", "9999");
    click(page(), "READ_RIGHTS");
    ASSERT_TRUE(saveConfirming({"9999"}));
    const Row stored = user("bosse");
    EXPECT_EQ(stored.integer("SIGN"), 50);
    EXPECT_EQ(stored.text("USERTYPE"), "Ordinär");
    EXPECT_EQ(stored.text("READ_RIGHTS") + stored.text("WRITE_RIGHTS"), "TF");
    EXPECT_TRUE(Credential::isHashed(stored.text("PASSWD")) && Credential::isHashed(stored.text("SIGNKOD")));
    EXPECT_TRUE(Credential::matches(secret, stored.text("PASSWD")));
}

TEST_F(Users, WhetherAnotherHoldsACodeIsToldUnderABrakeOnTheAskingUserThatFreeCodesDoNotLift)
{
    db.insert("VARDGIVARE", {{"VARDGIVARENR", 50}, {"VARDGIVARE", "Bo Berg"}});
    db.insert("VARDGIVARE", {{"VARDGIVARENR", 51}, {"VARDGIVARE", "Berit Ek"}});
    const QString secret = "Ett långt lösenord";
    const auto saveWithCode = [&](const QString& code) {
        prompts.clear();
        typeInto(page(), "SIGNKOD", code);
        saveConfirming({secret, code});
        return prompts.lastText().toStdString();
    };
    startNewUser("bosse", secret, "");
    const std::string taken = "Denna signaturkod finns redan!";
    // Two taken codes are reported plainly and the third starts a wait of 5 seconds. From then on
    // even the free 9999 gets the waiting text, and the user is not stored.
    EXPECT_THAT(saveWithCode(signatureCode), testing::StartsWith(taken));
    EXPECT_THAT(saveWithCode(signatureCode), testing::StartsWith(taken));
    EXPECT_THAT(saveWithCode(signatureCode), testing::EndsWith("kan göras om 5 sekunder."));
    // Nothing, not even a free code, is answered while the brake holds.
    EXPECT_THAT(saveWithCode("9999"), testing::StartsWith("För många felaktiga"));
    EXPECT_FALSE(db.exists("SELECT 1 FROM USERS WHERE USNAME = 'bosse'"));

    // Moves the end of the wait into the past instead of sleeping; no other column of the record
    // is touched.
    db.execute("UPDATE INLOGGNINGSFORSOK SET NEXTTRY = NEXTTRY - interval '6 minutes'");
    saveWithCode("9999");
    EXPECT_TRUE(db.exists("SELECT 1 FROM USERS WHERE USNAME = 'bosse'"));
    // A free code found on the way is no reason to forget the codes found taken.
    startNewUser("berit", secret, "");
    // 10 seconds, twice the first wait, shows that the three earlier failures still count after
    // bosse was stored. Had they been cleared, the code would just be reported as taken.
    EXPECT_THAT(saveWithCode(signatureCode), testing::EndsWith("kan göras om 10 sekunder."));
}

TEST_F(Users, AClinicCaregiverBecomesAnOtrUserAndAFailedSaveKeepsTheEdit)
{
    db.insert("KLINIK", {{"KLINIKNR", 7}, {"KLINIK", "Norr"}});
    db.insert("KLINVARDGIVARE", {{"VARDGIVARENR", 1}, {"KLINIKNR", 7}, {"VARDGIVARE", "Cia"}});
    // The constraint makes the database itself refuse the row, after the form's own checks and
    // both confirmations have passed. The second save then needs nothing but another name.
    db.execute("ALTER TABLE USERS ADD CONSTRAINT REFUSE CHECK (USNAME <> 'nekad')");
    startNewUser("nekad", "abcd", "efgh");
    EXPECT_EQ(child<QLineEdit>(page(), "SIGN").text(), "Cia (Norr)");
    EXPECT_FALSE(saveConfirming({"abcd", "efgh"}));
    typeInto(page(), "USNAME", "cecilia");
    ASSERT_TRUE(window->save());
    // A clinic's caregiver is stored with the number negated, 1 as -1, which keeps it apart from
    // number 1 in VARDGIVARE.
    EXPECT_EQ(user("cecilia").integer("SIGN"), -1);
    EXPECT_EQ(user("cecilia").text("USERTYPE"), "OTR");
}

TEST_F(Users, AnEditKeepsUntouchedSecretsAndInactiveUsersAreFoundBySearch)
{
    // One who makes the own row inactive may write nothing more.
    workAsAnotherSystemUser();
    const Row before = user(userName);
    click(open("Anvandare"), "users/edit");
    click(page(), "DELETEPROCESSING");
    ASSERT_TRUE(window->save());
    EXPECT_NE(user(userName).flag("DELETEPROCESSING"), before.flag("DELETEPROCESSING"));
    for (const char* column : {"PASSWD", "SIGNKOD", "SIGN", "USERTYPE"})
        EXPECT_EQ(user(userName).text(column), before.text(column));

    prompts.answer(Answer::Yes);
    click(page(), "users/activate");
    EXPECT_EQ(user(userName).text("AKTIV"), "F");
    EXPECT_EQ(listed("users", "USNAME"), QStringList{"zorro"});
    typeInto(page(), "searchEdit", "NN");
    EXPECT_EQ(listed("users", "USNAME"), QStringList{userName});
    prompts.answer(Answer::Yes);
    click(page(), "users/delete");
    EXPECT_EQ(db.texts("SELECT USNAME FROM USERS"), QStringList{"zorro"});
}

TEST_F(Users, AnEditWritesOnlyWhatWasChangedAndNeverOverAnotherWorkstationsChange)
{
    // The renamed row is not the one of the user who writes.
    workAsAnotherSystemUser();
    const int edited = user(userName).integer("LOPNR");
    const auto stored = [&](const QString& columns) {
        return db.text("SELECT " + columns + " FROM USERS WHERE LOPNR = :number", {{"number", edited}});
    };
    open("Anvandare");
    select("users", edited);
    click(page(), "users/edit");
    // Another workstation, while the form shows the row as the list read it.
    db.execute(
        "UPDATE USERS SET DELETEPROCESSING = 'T', REGISTRATION_DATE = '2020-01-01' WHERE USNAME = :name",
        {{"name", userName}});
    // Only USNAME is typed, so only USNAME may be written. A save of the whole row would put back
    // the DELETEPROCESSING and the date that the form read before the other change.
    typeInto(page(), "USNAME", "berit");
    ASSERT_TRUE(window->save()) << prompts.lastText().toStdString();
    EXPECT_EQ(stored("CONCAT_WS('|', USNAME, DELETEPROCESSING, REGISTRATION_DATE)"),
              "berit|T|2020-01-01 00:00:00");

    select("users", edited);
    click(page(), "users/edit");
    db.execute("UPDATE USERS SET USNAME = 'cecilia' WHERE LOPNR = :number", {{"number", edited}});
    typeInto(page(), "USNAME", "doris");
    EXPECT_FALSE(window->save());
    EXPECT_TRUE(prompts.lastText().contains("Uppgifterna kan ha ändrats av en annan användare."))
        << prompts.lastText().toStdString();
    EXPECT_EQ(child<QLineEdit>(page(), "USNAME").text(), "doris");
    EXPECT_EQ(stored("USNAME"), "cecilia");
}

TEST_F(Users, ASiteSettingThatAnotherWorkstationChangedMeanwhileIsNotOverwritten)
{
    auto& days = child<QSpinBox>(open("Anvandare"), "ORVANDUSERS/PASSWORDCHANGEINTERVALL");
    const auto stored = [&] { return GetFieldCounter(db, "ORVANDUSERS", "PASSWORDCHANGEINTERVALL"); };
    // Written after the page was opened, so the spin box still goes by the older value. setValue
    // saves at once, is refused, and the box changes to the stored 60.
    SetFieldCounter(db, "ORVANDUSERS", "PASSWORDCHANGEINTERVALL", 60);
    days.setValue(45);
    EXPECT_TRUE(prompts.shown("Uppgifterna kan ha ändrats av en annan användare."));
    EXPECT_EQ(stored(), 60);
    EXPECT_EQ(days.value(), 60);

    prompts.clear();
    days.setValue(45);
    // The second change follows the page's own first one. The page must go by the 45 it has just
    // stored, or it would take its own change for another workstation's.
    days.setValue(50);
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());
    EXPECT_EQ(stored(), 50);
}

TEST_F(Users, ChangeTheirOwnSecretsWithoutSavingOtherWork)
{
    const auto change = [&](UserSecret secret, const QString& old, const QString& wanted,
                            const QString& repeated) {
        TfrmPassCode dialog(context, secret);
        typeInto(dialog, "oldEdit", old);
        typeInto(dialog, "newEdit", wanted);
        typeInto(dialog, "confirmEdit", repeated);
        click(dialog, "okButton");
        return prompts.lastText();
    };
    // This row waits uncommitted on the host's connection. Changing a secret must commit its own
    // work alone, so at the end db must still not see type 99.
    hostDb.insert("VGTYP", {{"TYP", 99}});
    EXPECT_EQ(change(UserSecret::Password, "fel", "Nytt", "Nytt"), "Felaktigt lösenord/signeringskod!");
    EXPECT_EQ(change(UserSecret::Password, password, "HEMLIGT", "HEMLIGT"), "Samma lösenord som förut!");
    EXPECT_EQ(change(UserSecret::Password, password, "Nytt", "nytt"), "Bekräfta var fel!");
    EXPECT_TRUE(change(UserSecret::Password, password, "", "").contains("tomma"));
    EXPECT_EQ(change(UserSecret::Password, password, "Nytt", "Nytt"), "Lösenordet ändrat!");
    EXPECT_TRUE(Credential::matches("Nytt", user(userName).text("PASSWD")));
    EXPECT_EQ(user(userName).date("REGISTRATION_DATE"), QDate::currentDate());

    EXPECT_EQ(change(UserSecret::SignatureCode, signatureCode, "8888", "8888"), "Signeringskoden ändrad!");
    EXPECT_TRUE(Credential::matches("8888", context.user.Signeringskod));
    EXPECT_FALSE(db.exists("SELECT 1 FROM VGTYP WHERE TYP = 99"));
}

TEST_F(Users, WrongOldSecretsAndLockCodesMakeTheNextTriesOfTheirOwnKindWait)
{
    const auto change = [&](UserSecret secret, const QString& old) {
        prompts.clear();
        TfrmPassCode dialog(context, secret);
        typeInto(dialog, "oldEdit", old);
        typeInto(dialog, "newEdit", "Nytt");
        typeInto(dialog, "confirmEdit", "Nytt");
        click(dialog, "okButton");
        return prompts.lastText().toStdString();
    };
    const int patient = addPatient();
    const auto lock = [&](const QString& code) {
        prompts.clear();
        TfrmLockPatient dialog(context, patient);
        click(dialog, "lockForAll");
        typeInto(dialog, "signatureCode", code);
        // A right code leads to the question whether to lock. No answers it, so the patient stays
        // unlocked, and the question itself, as the first text, is the sign of success.
        prompts.answer(Answer::No);
        click(dialog, "saveButton");
        return prompts.texts().first().toStdString();
    };
    // The order of the entries matters in the last loop, where each right secret is put to use:
    // the patient lock needs signatureCode before the last entry changes it to Nytt.
    const struct {
        const char* kind;
        std::function<std::string(const QString&)> tryWith;
        QString right;
        std::string wrong;
        std::string done;
    } kinds[] = {
        {"patient lock", lock, signatureCode, "Felaktig signaturkod!", "Vill du låsa "},
        {"old password", [&](const QString& old) { return change(UserSecret::Password, old); }, password,
         "Felaktigt lösenord/signeringskod!", "Lösenordet ändrat!"},
        {"old signing code", [&](const QString& old) { return change(UserSecret::SignatureCode, old); },
         signatureCode, "Felaktigt lösenord/signeringskod!", "Signeringskoden ändrad!"},
    };
    // Each kind starts from nothing although the one before is braked.
    for (const auto& [kind, tryWith, right, wrong, done] : kinds) {
        // The first two failures get the plain message, the third a wait of 5 seconds, and the
        // fourth try is turned away although its secret is right. A count shared between the kinds
        // would make the second kind's first try wait already.
        EXPECT_EQ(tryWith("fel"), wrong) << kind;
        tryWith("fel");
        EXPECT_THAT(tryWith("fel"), testing::EndsWith("kan göras om 5 sekunder.")) << kind;
        EXPECT_THAT(tryWith(right), testing::StartsWith("För många felaktiga lösenord för användaren. Vänta"))
            << kind;
    }
    EXPECT_TRUE(Credential::matches(password, user(userName).text("PASSWD")));

    db.execute("UPDATE INLOGGNINGSFORSOK SET NEXTTRY = NEXTTRY - interval '6 minutes'");
    for (const auto& [kind, tryWith, right, wrong, done] : kinds)
        EXPECT_THAT(tryWith(right), testing::StartsWith(done)) << kind;
}

TEST_F(Caregivers, TheCardChecksTheNumberAndStoresItWhole)
{
    db.update("VARDGIVARE", {{"PERSONNR", "121212-1212"}}, {{"VARDGIVARENR", 1}});
    // Runs when the click on add opens the card, and works it until it is closed. 121212-1213 has
    // the wrong check digit; 121212-1212 has the right one but belongs to caregiver 1. Closing is
    // then refused because the card has unsaved text.
    const OnNextDialog user([&](QDialog& card) {
        typeInto(card, "VARDGIVARE", "Bo Berg");
        for (const char* number : {"121212-1213", "121212-1212"}) {
            typeInto(card, "PERSONNR", number);
            click(card, "saveButton");
        }
        click(card, "closeButton");
        EXPECT_EQ(prompts.texts(), (QStringList{"Inget giltigt personnummer!\rÄndra och försök igen.",
                                                "Det finns redan en vårdgivare med personnumret!",
                                                "Du måste spara eller ångra uppgifterna först!"}));
        typeInto(card, "PERSONNR", "800101-T1");
        click(card, "saveButton");
        // Opening the saved card for changes and saving once more checks that the short number
        // with a letter also passes when it comes from the stored row, and is not taken for a
        // duplicate of itself.
        click(card, "PostButton");
        click(card, "saveButton");
        click(card, "closeButton");
    });
    click(open("Vardgivare"), "caregivers/add");
    EXPECT_EQ(db.texts("SELECT PERSONNR FROM VARDGIVARE WHERE VARDGIVARE = 'Bo Berg'"),
              QStringList{"800101-T1"});
    EXPECT_EQ(child<ListPage>(page(), "caregivers").current()->text("VARDGIVARE"), "Bo Berg");
}

TEST_F(Caregivers, ANumberThatTodaysRulesRejectCannotBeChangedButIsKept)
{
    db.update("VARDGIVARE", {{"PERSONNR", "5612-01"}}, {{"VARDGIVARENR", 1}});
    TFVGivar card(context, db, 1);
    // The old number would fail the check made on a typed one. With its field locked the title can
    // be saved and the number stays as it was; a new card has the field open.
    EXPECT_FALSE(child<QLineEdit>(card, "PERSONNR").isEnabled());
    typeInto(card, "TITEL", "Tandläkare");
    click(card, "saveButton");
    EXPECT_EQ(db.text("SELECT CONCAT(PERSONNR, '|', TITEL) FROM VARDGIVARE WHERE VARDGIVARENR = 1"),
              "5612-01|Tandläkare");
    click(card, "newButton");
    EXPECT_TRUE(child<QLineEdit>(card, "PERSONNR").isEnabled());
}

TEST_F(Caregivers, ThePopulationRegistersReplyFillsTheOpenCard)
{
    TFVGivar card(context, db, 1);
    // The fields are parted by ¤. 191212121212 becomes 19121212-1212 and gives M, its next to last
    // digit being odd; 12345 becomes 123 45, and Avliden makes the caregiver inactive. The row is
    // stored without a click on save.
    card.takeRegisterReply(RegisterReply("191212121212¤Tolvan¤Tolvsson¤Gatan 1¤¤12345¤Avliden"));
    EXPECT_EQ(db.text("SELECT CONCAT_WS('|', PERSONNR, KON, VARDGIVARE, POSTNR, AKTIV) FROM VARDGIVARE"),
              "19121212-1212|M|Tolvan Tolvsson|123 45|F");
}

TEST_F(Caregivers, OneWhoIsAUserOrCannotBeCheckedStays)
{
    db.insert("VARDGIVARE", {{"VARDGIVARENR", 50}, {"VARDGIVARE", "Bo Berg"}});
    open("Vardgivare");
    // Gives the AKTIV flags of the remaining caregivers in number order, so TF means that 1 is
    // active and 50 is not, and the single T at the end that 50 is gone.
    const auto confirm = [&](int caregiver, const QString& button) {
        child<ListPage>(page(), "caregivers").select(caregiver);
        prompts.answer(Answer::Yes);
        click(page(), "caregivers/" + button);
        return db.texts("SELECT AKTIV FROM VARDGIVARE ORDER BY VARDGIVARENR").join("");
    };
    EXPECT_EQ(confirm(1, "delete"), "TT");
    EXPECT_EQ(confirm(1, "activate"), "TT");
    EXPECT_EQ(confirm(50, "activate"), "TF");
    typeInto(page(), "searchEdit", "berg");
    // With USERS renamed there is no telling whether 50 is a user. The deletion must then be
    // refused, not let through; once the table is back the same click succeeds.
    db.execute("ALTER TABLE USERS RENAME TO AWAY");
    EXPECT_EQ(confirm(50, "delete"), "TF");
    db.execute("ALTER TABLE AWAY RENAME TO USERS");
    EXPECT_EQ(confirm(50, "delete"), "T");
}

TEST_F(Caregivers, ClinicTicksAreStoredAtOnceForTheCurrentRow)
{
    db.insert("VARDGIVARE", {{"VARDGIVARENR", 50}, {"VARDGIVARE", "Bo Berg"}});
    db.execute("DELETE FROM VGKLINIK");
    db.execute("DELETE FROM TRKLINIK");
    db.execute(
        "INSERT INTO TRKLINIK (KLINIKNR, KLINIK, AKTIV) VALUES (7, 'Norr', NULL), (8, 'Nedlagd', 'F')");
    click(open("Vardgivare"), "caregivers/clinics");
    auto& clinics = child<QListWidget>(page(), "clinics");
    // A NULL in AKTIV counts as active and F does not, so Norr alone is listed.
    ASSERT_EQ(clinics.count(), 1);
    clinics.item(0)->setCheckState(Qt::Checked);
    // Each tick is written as it changes, with no save in between, so taking it off again must
    // remove the row of caregiver 1. The tick after select has to go to 50.
    clinics.item(0)->setCheckState(Qt::Unchecked);
    child<ListPage>(page(), "caregivers").select(50);
    clinics.item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(db.texts("SELECT CONCAT(VARDGIVARNR, '|', KLINIKNR) FROM VGKLINIK"), QStringList{"50|7"});
}

TEST_F(Caregivers, TypesAreUniqueAndStayWhileInUse)
{
    db.execute("DELETE FROM VGTYP");
    open("Vardgivartyp");
    // The first add takes Sköterska. The second offers SKÖTERSKA, is refused because case does not
    // count, and goes on to Hygienist. The edit then gives hygienist, which is allowed since the
    // one type it resembles is the row being edited.
    for (const char* typed : {"Sköterska", "SKÖTERSKA", "Hygienist", "hygienist"})
        prompts.type(typed);
    click(page(), "types/add");
    click(page(), "types/add");
    click(page(), "types/edit");
    EXPECT_EQ(prompts.texts(), QStringList{"Vårdgivarypen SKÖTERSKA finns redan!"});

    db.execute("UPDATE VARDGIVARE SET TYP = (SELECT MAX(TYP) FROM VGTYP)");
    prompts.answer(Answer::Yes);
    click(page(), "types/delete");
    EXPECT_TRUE(prompts.lastText().endsWith("Det finns vårdgivare kopplade till den."));
    EXPECT_EQ(db.texts("SELECT TYPBESKRIVNING FROM VGTYP ORDER BY TYP"),
              (QStringList{"Sköterska", "hygienist"}));
}

TEST_F(Caregivers, ACardOpenFromBeforeDoesNotSaveATypeThatTheRegisterHasDeletedMeanwhile)
{
    db.execute("DELETE FROM VGTYP");
    db.insert("VGTYP", {{"TYP", 1}, {"TYPBESKRIVNING", "Sköterska"}});
    db.insert("VGTYP", {{"TYP", 2}, {"TYPBESKRIVNING", "Hygienist"}});
    db.execute("UPDATE VARDGIVARE SET TYP = 1");
    Connection second(database.settings(), Connection::Mode::Standing);
    second.open();
    // The card must be built before the register deletes the type, so that its list still offers
    // number 2. Its own connection makes it act like a card on another workstation.
    TFVGivar card(context, second, 1);
    if (child<QPushButton>(card, "PostButton").isEnabled())
        click(card, "PostButton");
    auto& type = child<QComboBox>(card, "TYP");
    type.setCurrentIndex(type.findData(2));

    // Unused until the card's save, so the register deletes it.
    open("Vardgivartyp");
    select("types", 2);
    prompts.answer(Answer::Yes);
    click(page(), "types/delete");
    ASSERT_FALSE(db.exists("SELECT 1 FROM VGTYP WHERE TYP = 2"));

    prompts.clear();
    click(card, "saveButton");
    EXPECT_TRUE(prompts.lastText().contains("Uppgifterna kan ha ändrats av en annan användare."));
    EXPECT_EQ(db.text("SELECT TYP FROM VARDGIVARE WHERE VARDGIVARENR = 1"), "1");
    EXPECT_TRUE(child<QPushButton>(card, "saveButton").isEnabled()) << "the user's work stays open";
    type.setCurrentIndex(type.findData(1));
    click(card, "saveButton");
    EXPECT_FALSE(child<QPushButton>(card, "saveButton").isEnabled());
}

TEST_F(Caregivers, ATypeThatAnotherWorkstationHasRenamedMeanwhileIsNotRenamedOverIt)
{
    db.execute("DELETE FROM VGTYP");
    db.insert("VGTYP", {{"TYP", 1}, {"TYPBESKRIVNING", "Sköterska"}});
    open("Vardgivartyp");
    db.execute("UPDATE VGTYP SET TYPBESKRIVNING = 'Hygienist'");
    prompts.type("Tandsköterska");
    // An empty optional cancels the question that comes after the refusal, which ends the edit
    // with nothing written.
    prompts.type(std::nullopt);
    click(page(), "types/edit");
    EXPECT_TRUE(prompts.shown("Uppgifterna kan ha ändrats av en annan användare."));
    EXPECT_TRUE(prompts.lastText().endsWith("\r\rSparat nu: Hygienist"));
    EXPECT_EQ(db.texts("SELECT TYPBESKRIVNING FROM VGTYP"), QStringList{"Hygienist"});
    // The question comes again with what the user typed, and now stands against the stored row.
    ASSERT_EQ(prompts.inputs.size(), 2);
    EXPECT_EQ(prompts.inputs[1].value, "Tandsköterska");

    // The page took up Hygienist after the refused try, so Assistent is again a foreign change.
    // The first text is refused; the second goes against Assistent and is stored.
    db.execute("UPDATE VGTYP SET TYPBESKRIVNING = 'Assistent'");
    prompts.type("Tandsköterska");
    prompts.type("Tandsköterska");
    click(page(), "types/edit");
    EXPECT_EQ(db.texts("SELECT TYPBESKRIVNING FROM VGTYP"), QStringList{"Tandsköterska"});

    // A type that is gone is not asked for again.
    db.execute("DELETE FROM VGTYP");
    prompts.type("Tandläkare");
    click(page(), "types/edit");
    EXPECT_TRUE(prompts.lastText().contains("Uppgifterna har raderats från en annan arbetsstation!"));
    // Two questions from each of the first two edits and one from the last make 5; a sixth would
    // mean that the deleted type was asked for again.
    EXPECT_EQ(prompts.inputs.size(), 5);
}

TEST_F(Caregivers, TwoCardsKeepEachOthersChangesAndNeitherOverwritesTheOthersChangeOfAField)
{
    Connection second(database.settings(), Connection::Mode::Standing);
    second.open();
    TFVGivar a(context, db, 1);
    TFVGivar b(context, second, 1);
    const auto save = [&](TFVGivar& card, const QList<std::pair<QString, QString>>& typed) {
        // The card opens ready for changes, and is so again after a refused save.
        if (child<QPushButton>(card, "PostButton").isEnabled())
            click(card, "PostButton");
        for (const auto& [column, text] : typed)
            typeInto(card, column, text);
        prompts.clear();
        click(card, "saveButton");
        return prompts.lastText();
    };

    EXPECT_EQ(save(a, {{"TITEL", "Överläkare"}, {"TELJOBB", "08-123"}}), "");
    EXPECT_TRUE(
        save(b, {{"TITEL", "Tandläkare"}}).contains("Uppgifterna kan ha ändrats av en annan användare."))
        << prompts.lastText().toStdString();
    EXPECT_EQ(stored(), "Överläkare|08-123");
    EXPECT_EQ(child<QLineEdit>(b, "TITEL").text(), "Tandläkare");
    EXPECT_TRUE(child<QPushButton>(b, "saveButton").isEnabled());

    // Undo drops the refused title and reads the row again, which is why 08-123 from the other
    // card appears. Otherwise the title would still be among the changes at the next save.
    click(b, "undoButton");
    EXPECT_EQ(child<QLineEdit>(b, "TELJOBB").text(), "08-123");
    EXPECT_EQ(save(b, {{"TELHEM", "08-999"}}), "");
    // A's card read the row at its own save, before B's.
    EXPECT_EQ(save(a, {{"TITEL", "Specialist"}}), "");
    EXPECT_EQ(stored(), "Specialist|08-123|08-999");
}

TEST_F(Caregivers, TwoProgramsOnOneCaregiverKeepEachOthersChangesAndRefuseTheSecondChangeOfAField)
{
    CardProgram a(database.settings(), 1);
    CardProgram b(database.settings(), 1);
    EXPECT_EQ(a.save({"TITEL Överläkare", "TELJOBB 08-123"}), "saved");
    EXPECT_EQ(
        b.save({"TITEL Tandläkare"}),
        "refused Det gick inte att spara uppgifterna! Uppgifterna kan ha ändrats av en annan användare. Om "
        "möjligt, kopiera dina ändringar till klippbordet. Tryck sedan Ångra för att se de aktuella "
        "uppgifterna.");
    EXPECT_EQ(stored(), "Överläkare|08-123");

    // The card still holds the refused title, which would otherwise go along with the next save.
    b.undo();
    EXPECT_EQ(b.save({"TELHEM 08-999"}), "saved");
    EXPECT_EQ(a.save({"TITEL Specialist"}), "saved");
    EXPECT_EQ(stored(), "Specialist|08-123|08-999");
}
