/*
 * The patient card and the dialogs around it are driven by clicks and typed text against a real
 * database, and then the stored rows, the logs and the messages are checked. Answers are queued in
 * the scripted prompts before the step that asks, and the last message is read after it. Where
 * another workstation matters, a second connection works on the same rows while a card, a dialog
 * or a delete is under way. Much of this checks that a refused save changes nothing and that
 * another user's change is not overwritten unseen.
 */
#include "admin/patients/TFCave.h"
#include "admin/patients/TFKund.h"
#include "admin/patients/TfrmUnLockPatient.h"
#include "admin/patients/Tpatbild.h"
#include "admin/patients/Tpersonnrform.h"
#include "core/patients/PatientLock.h"
#include "platform/database/Transaction.h"
#include "records/store/PictureRows.h"
#include "records/store/StoreChecks.h"
#include "records/store/StoreError.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"
#include "support/core/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gmock/gmock.h>

#include <future>
#include <thread>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PatientCardTest : public SiteTest {
protected:
    QStringList hiddenLog() { return db.texts("SELECT INFOTOLOGG FROM HIDDENLOGGTBL"); }
    QStringList numbers() { return db.texts("SELECT PERSONNR FROM KUNDER ORDER BY PATIENTNR"); }
    PatientAccess access() { return patientAccess(db, karin, {true, 1}); }

    ScriptedPrompts prompts;
    // Each test starts with her as patient 1, so the next one added gets number 2, as the log and
    // the created id below expect.
    const int karin = addPatient("Karin", "Andersson", "811218-9876");
};

TEST_F(PatientCardTest, ANewPatientIsCheckedCompletedAndSaved)
{
    context.startup.firstLetterCapital = true;
    db.insert("POS", {{"PONR", "903 26"}, {"POAD", "Umeå"}});
    TFKund card(context, 0);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card, 60000));
    QTest::keyClick(&card, Qt::Key_F1);
    // Completed from the names already stored: "an" finds Karin's Andersson.
    QTest::keyClicks(card.focusWidget(), "an");
    EXPECT_EQ(card.value("EFTERNAMN"), "Andersson");

    auto& postCode = child<QLineEdit>(card, "POSTNR");
    postCode.setFocus();
    // The tab leaves the field, which starts the lookup of the town. The table holds 903 26 with a
    // space, so the typed 90326 must match without it.
    QTest::keyClicks(&postCode, "90326\t");
    EXPECT_TRUE(eventually([&] { return card.value("ORT") == "Umeå"; }));

    click(card, "Spara");
    EXPECT_EQ(prompts.lastText(), "Personnummer får ej vara tomt!");
    typeInto(card, "PERSONNR", "150101-1234");
    click(card, "Spara");
    EXPECT_TRUE(prompts.lastText().startsWith("Inget giltigt personnummer!"));
    EXPECT_FALSE(card.close());
    EXPECT_EQ(card.patientNr(), 0);

    // The check digit makes the difference: the digits of 150101-123, with every other one doubled
    // from the first on, add up to 19, so the last must be 1 and not 4. The ninth digit, 3, is
    // odd, which makes the patient a man, and 15 is read as 2015.
    typeInto(card, "PERSONNR", "150101-1231");
    QTest::keyClick(&card, Qt::Key_F4);
    const Patient saved = loadPatient(db, card.patientNr()).value();
    EXPECT_EQ(saved.birthDate, QDate(2015, 1, 1));
    EXPECT_EQ(saved.sex + saved.row.text("KONTROLLNR") + saved.row.text("ORT"), "M1231Umeå");
    EXPECT_TRUE(saved.active);
    EXPECT_THAT(auditLog(), ElementsAre("Sparar|2|Ny pat"));
}

TEST_F(PatientCardTest, ACreatedIdIsAcceptedOnceSexAndBirthDateAreGiven)
{
    TFKund card(context, karin);
    card.startNewPatient();
    click(card, "createId");
    // The No answers the question about sex, which is stored as K below. The first save then still
    // stops at the missing birth date, and the second needs no further answer.
    prompts.answer(Answer::No);
    click(card, "Spara");
    EXPECT_EQ(prompts.lastText(), "Födelsedag är ej ifyllt!");
    typeInto(card, "FODELSEDAG", "1990-02-03");
    click(card, "Spara");
    EXPECT_THAT(numbers(), ElementsAre("811218-9876", "2"));
    EXPECT_EQ(loadPatient(db, 2)->sex, "K");
}

TEST_F(PatientCardTest, ATakenNumberIsNeverSavedAndLeadsToItsOwner)
{
    TFKund card(context, 0);
    prompts.answer(Answer::No);
    card.startNewPatient("811218-9876");
    prompts.answer(Answer::Yes);
    click(card, "Spara");
    EXPECT_EQ(card.patientNr(), karin);
    // The register itself refuses the number too, so the rule does not hang on the card having
    // asked.
    EXPECT_THROW(PatientRegister(context).add(9, {{"PERSONNR", "811218-9876"}}), Error);
    EXPECT_EQ(numbers().size(), 1);
}

TEST_F(PatientCardTest, AChangedNumberIsLoggedOnlyOnceSavedAndOthersChangesStay)
{
    TFKund card(context, karin);
    // Two changes behind the open card: a phone number that its save must not undo, and a
    // constraint that makes the database refuse the new number.
    db.execute(
        "UPDATE KUNDER SET TEL1 = '112'; ALTER TABLE KUNDER ADD CONSTRAINT NO CHECK (KONTROLLNR <> '9999')");
    card.takeRegisterReply(RegisterReply("8112189999¤Eva Karin¤Berg¤¤¤¤AVLIDEN"));
    EXPECT_TRUE(prompts.lastText().startsWith("Det gick inte att spara uppgifterna!"));
    EXPECT_THAT(hiddenLog(), IsEmpty());

    db.execute("ALTER TABLE KUNDER DROP CONSTRAINT NO");
    click(card, "Spara");
    // The log entry appears only with the save that succeeds. TEL1 keeps 112, since the card
    // leaves alone what it did not change. AVLIDEN in the reply turns AKTIV to F, and the first
    // name stays Karin although the reply has Eva Karin.
    EXPECT_THAT(hiddenLog(), ElementsAre("811218-9876>811218-9999 v1.0"));
    EXPECT_EQ(db.text("SELECT TEL1 || F_RNAMN || EFTERNAMN || AKTIV FROM KUNDER"), "112KarinBergF");
}

TEST_F(PatientCardTest, TwoCardsNeverOverwriteTheOthersChangeOfAFieldUnseen)
{
    Connection second(database.settings());
    second.open();
    ModuleContext elsewhere(hostDb, second);
    elsewhere.user = context.user;
    TFKund a(context, karin);
    TFKund b(elsewhere, karin);
    const auto save = [&](TFKund& card, const QString& column, const QString& text) {
        click(card, "editbutton");
        typeInto(card, column, text);
        // Cleared so that an empty result means that this save gave no message.
        prompts.clear();
        click(card, "Spara");
        return prompts.lastText();
    };
    const auto stored = [&] { return db.text("SELECT CONCAT_WS('|', TEL1, TEL2, EMAIL) FROM KUNDER"); };

    EXPECT_EQ(save(a, "TEL1", "090-11"), "");
    EXPECT_TRUE(save(b, "TEL1", "090-22").contains("Uppgifterna kan ha ändrats av en annan användare."))
        << prompts.lastText().toStdString();
    EXPECT_EQ(b.value("TEL1"), "090-22");
    EXPECT_EQ(stored(), "090-11");

    // Undo lets b start again from the stored values. After that each card saves a field that the
    // other did not touch, and all three values stand, although a was opened before TEL2 was
    // filled in.
    click(b, "undoButton");
    EXPECT_EQ(save(b, "TEL2", "070-33"), "");
    EXPECT_EQ(save(a, "EMAIL", "karin@example.se"), "");
    EXPECT_EQ(stored(), "090-11|070-33|karin@example.se");

    db.execute("DELETE FROM KUNDER");
    EXPECT_TRUE(save(a, "TEL1", "1").contains("Uppgifterna har raderats från en annan arbetsstation!"));
    EXPECT_EQ(a.value("TEL1"), "1");
}

TEST_F(PatientCardTest, AReadOnlyUserChangesNothing)
{
    context.user.userTypeIsReadOnly = true;
    TFKund card(context, karin);
    card.startNewPatient("150101-1231");
    card.takeRegisterReply(RegisterReply("8112189999"));
    EXPECT_THAT(numbers(), ElementsAre("811218-9876"));
    const PatientRegister patients(context);
    EXPECT_THROW(patients.unlockForClinic(karin, {}, true), Error);
    EXPECT_THROW(patients.remove(karin), Error);
}

TEST_F(PatientCardTest, APatientIsNotDeletedUnderAPictureThatAnotherWorkstationIsStoringForHer)
{
    std::promise<void> filed;
    // The thread files a picture inside an open transaction and only then lets the main thread
    // start the delete. It commits once some lock request is seen waiting, or once the patient is
    // gone. The delete must therefore wait for the commit and then find the new picture, which is
    // why it has to throw.
    auto storing = std::async(std::launch::async, [&] {
        Connection filingDb(database.settings());
        filingDb.open();
        Connection watch(database.settings());
        watch.open();
        Transaction work(filingDb);
        requirePatient(filingDb, karin);
        PictureRows(filingDb, {karin, 1}).file({.categories = {1}}, "1.jpg");
        filed.set_value();
        // Until the delete waits for this store, or has gone ahead without it.
        while (!watch.exists("SELECT 1 FROM pg_locks WHERE NOT granted") &&
               watch.exists("SELECT 1 FROM KUNDER WHERE PATIENTNR = :patient", {{"patient", karin}}))
            std::this_thread::yield();
        work.commit();
    });
    filed.get_future().wait();
    EXPECT_THROW(PatientRegister(context).remove(karin), Error);
    storing.get();
    EXPECT_THAT(numbers(), ElementsAre("811218-9876"));

    // Once she is deleted, nothing more is stored for her.
    db.execute("DELETE FROM PATBILDER");
    PatientRegister(context).remove(karin);
    const Transaction late(db);
    try {
        requirePatient(db, karin);
        ADD_FAILURE() << "stored for a deleted patient";
    } catch (const StoreError& refusal) {
        EXPECT_EQ(refusal.kind(), StoreError::Kind::Gone);
    }
}

TEST_F(PatientCardTest, LockingAndUnlockingNeedTheSignatureCode)
{
    TFKund card(context, karin);
    // Runs while changeLock is being clicked. The first save has no signature code and is refused
    // with the dialog still open; the second has the code and a Yes to the question.
    const OnNextDialog locks([&](QDialog& dialog) {
        click(dialog, "lockForAll");
        click(dialog, "saveButton");
        EXPECT_EQ(prompts.lastText(), "Felaktig signaturkod!");
        typeInto(dialog, "signatureCode", signatureCode);
        prompts.answer(Answer::Yes);
        click(dialog, "saveButton");
    });
    click(card, "changeLock");
    EXPECT_EQ(child<QLabel>(card, "lockState").text(), "Patienten är låst");
    EXPECT_EQ(access(), PatientAccess::Locked);

    TfrmUnLockPatient unlock(context, karin);
    click(unlock, "withConsent");
    typeInto(unlock, "passPhrase", "sesam");
    typeInto(unlock, "signatureCode", signatureCode);
    click(unlock, "saveButton");
    EXPECT_EQ(prompts.lastText(), "Upplåsningslängd måste väljas!");
    click(unlock, "untilDate");
    prompts.answer(Answer::Yes);
    click(unlock, "saveButton");
    EXPECT_EQ(access(), PatientAccess::UnlockedForClinic);
    EXPECT_THAT(auditLog(),
                ElementsAre("LOCKPATIEN|1|Låst patient för alla", "UNLOCKPATI|1|Låst upp för klinik Kliniken",
                            "UNLOCKPATI|1|Pat godkänt upplåsning: "));
}

TEST_F(PatientCardTest, CenturiesAreAddedWhollyOrNotAtAll)
{
    for (const char* number : {"050101-1234", "19700101-1234", "XX0101-1234"})
        addPatient("A", "B", number);
    const QStringList before = numbers();
    Tpersonnrform window(context);
    for (Answer goOn : {Answer::No, Answer::Yes}) {
        // On the second pass this checks the first, where the last question got a No and nothing
        // may have changed. With Yes twice, 811218 becomes 19811218 and 050101 becomes 20050101; a
        // number that already has its century, or XX for a year, is left alone.
        EXPECT_EQ(numbers(), before);
        prompts.answer(Answer::Yes);
        prompts.answer(goOn);
        click(window, "convertButton");
    }
    EXPECT_THAT(numbers(), ElementsAre("19811218-9876", "20050101-1234", "19700101-1234", "XX0101-1234"));
}

TEST_F(PatientCardTest, AWarningIsStoredOnlyWhenChanged)
{
    TFCave(context, karin).reject();
    EXPECT_FALSE(db.exists("SELECT 1 FROM CAVE"));
    TFCave window(context, karin);
    child<QPlainTextEdit>(window, "CAVE").setPlainText("Latex");
    typeInto(window, "DATUM", "2020-01-31");
    window.reject();
    EXPECT_EQ(loadWarningNote(db, karin), (WarningNote{"Latex", QDate(2020, 1, 31)}));
}

// Another workstation saves the patient's note while this one has it open.
TEST_F(PatientCardTest, AWarningChangedElsewhereIsNeitherOverwrittenUnseenNorLost)
{
    Connection other{database.settings()};
    other.open();
    const QDate day(2020, 1, 31);
    // Each case runs from the note both sides start with to what must be stored after the first
    // attempt to close. The same field changed on both sides is refused; changes to different
    // fields are merged, so in the second case the other's date of 2021-01-31 stays beside my
    // text.
    const struct {
        const char* what;
        WarningNote before;
        WarningNote theirs;
        QString mine;
        bool refused;
        WarningNote stored;
    } cases[] = {
        {"both change the text",
         {"Latex", day},
         {"Penicillin", day},
         "Latex, nickel",
         true,
         {"Penicillin", day}},
        {"they change when it shows, I the text",
         {"Latex", day},
         {"Latex", day.addYears(1), true},
         "Latex, nickel",
         false,
         {"Latex, nickel", day.addYears(1), true}},
        {"both write a first note", {}, {"Penicillin"}, "Latex", true, {"Penicillin"}},
    };
    int count = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const int patient = addPatient("Per", "Olsson" + QString::number(++count));
        if (test.before != WarningNote())
            saveWarningNote(db, patient, test.before, {});
        // The window has to load the note before the other connection saves, or it would hold
        // nothing outdated to notice.
        TFCave window(context, patient);
        window.show();
        saveWarningNote(other, patient, test.theirs, test.before);
        child<QPlainTextEdit>(window, "CAVE").setPlainText(test.mine);
        const qsizetype told = prompts.texts().size();

        window.reject();
        EXPECT_EQ(loadWarningNote(db, patient), test.stored);
        EXPECT_EQ(prompts.texts().size(), told + (test.refused ? 1 : 0));
        EXPECT_EQ(window.isVisible(), test.refused);
        if (!test.refused)
            continue;
        EXPECT_THAT(prompts.lastText().toStdString(),
                    testing::HasSubstr("kan ha ändrats av en annan användare"));
        // What the other stored is seen before the user's own text can go over it.
        EXPECT_TRUE(prompts.lastText().endsWith("\r\rSparat nu: " + test.theirs.text));
        EXPECT_EQ(child<QPlainTextEdit>(window, "CAVE").toPlainText(), test.mine);
        // Told of the other's note, the user may still store her own.
        window.reject();
        EXPECT_FALSE(window.isVisible());
        // Only the text becomes mine; the rest of the note stays as the other left it.
        WarningNote mine = test.theirs;
        mine.text = test.mine;
        EXPECT_EQ(loadWarningNote(db, patient), mine);
    }
}

TEST_F(PatientCardTest, ThePhotoIsFoundOnALongPathAndCanBeDropped)
{
    const QString name = QString(90, 'x') + ".png";
    QImage photo(8, 6, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(pictureFolder + name));
    db.insert("PATBILDER",
              {{"PATIENTNR", karin}, {"LOPNR", 4}, {"KATEGORI", 1}, {"BILDKATALOG", 1}, {"BILDNAMN", name}});
    db.insert("DICOMBILDER", {{"PATIENTNR", karin}, {"LOPNR", -2}, {"SOPINSTANCEUID", "1.2.3"}});
    const auto loadDicom = [&](const QString& uid) {
        return uid == "1.2.3" ? photo.copy(0, 0, 2, 2) : QImage();
    };

    // The sign of the number picks the source: -2 is a row in DICOMBILDER, 4 one in PATBILDER. The
    // widths of 2 and 8 pixels tell which picture was loaded.
    setPatientPhoto(db, karin, -2);
    EXPECT_EQ(Tpatbild(context, karin, loadDicom).photo().width(), 2);
    setPatientPhoto(db, karin, 4);
    Tpatbild window(context, karin, loadDicom);
    EXPECT_EQ(window.photo().width(), 8) << prompts.lastText().toStdString();
    // Drops the photo from the patient, though not the picture itself: closing the window then
    // stores 0, which stands for no photo.
    click(window, "keepPhoto");
    window.reject();
    EXPECT_EQ(loadPatient(db, karin)->photo, 0);
}

} // namespace
} // namespace orvand
