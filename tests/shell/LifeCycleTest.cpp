/*
 * Follows the module through its life as the host program drives it: creation, choice of patient,
 * logging out and in, closing and clean-up. The host's side is played by the fixture's data,
 * hostDb and login, and what the module sends back is read from hostMessages. A message with a new
 * patient or picture is just noted; SelectPatient() or ViewMainForm() must follow before the
 * module acts on it. Further tests cover leftover scans, the language file, startup values and
 * copied notes, some of them without a started module.
 */
#include "acquisition/twain/TwainCapture.h"
#include "core/forms/Forms.h"
#include "core/settings/Settings.h"
#include "core/site/FieldCounters.h"
#include "core/translation/Translation.h"
#include "core/util/FileSearch.h"
#include "platform/files/Files.h"
#include "shell/module/CaptureLeftovers.h"
#include "shell/module/UserSession.h"
#include "shell/window/RichText.h"
#include "support/platform/RefusingFileSystem.h"
#include "support/shell/RunningModule.h"

#include <QDateTime>
#include <QProcess>
#include <QTextBlock>
#include <QTextEdit>
#include <QWindow>

namespace orvand {
namespace {

using enum TUlvmessageTyp;
using testing::ElementsAre;
using testing::IsEmpty;

class LifeCycleTest : public ModuleTest {
protected:
    /// Counts the requests for an editor, and gives none.
    void countEditors()
    {
        archive().hooks().createEditor = [this](auto) -> QDialog* {
            // Counted before the throw, which the module has to survive: the tests go on using it
            // afterwards.
            ++editors;
            throw Error("no editor");
        };
    }

    void logInAs(TUserTypes type, int clinic = 1)
    {
        hostDb.open();
        data.CurrentUser.CurrentUserType = type;
        data.CurrentUser.CurrentKlinikNr = clinic;
        // Comes last, because the user and clinic must be in data by the time the module is shown.
        ViewMainForm(&data);
    }

    const int karin = addPatient();
    const int erik = addPatient("Erik", "von Ek");
    int editors = 0;
};

TEST_F(LifeCycleTest, ExportsAreHarmlessBeforeCreationAndAfterCleanUp)
{
    // The second round shows that CleanUp() leaves nothing behind that stops a new module from
    // being created.
    for (int round = 0; round < 2; ++round) {
        SelectPatient(&data);
        EXPECT_FALSE(GetMainForm() || GetMainMenu() || GetPageControl());
        EXPECT_TRUE(CanLooseFocus() && CloseNow() && CleanUp());
        start(karin);
        EXPECT_TRUE(GetMainForm()->isVisible() && GetMainMenu() && GetPageControl());
        EXPECT_FALSE(GetMainForm()->close());
        EXPECT_TRUE(CleanUp());
    }
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(LifeCycleTest, AFailedConnectionLeavesNoModule)
{
    data.GlobConnectionString = ConnectionSettings{.host = "127.0.0.1", .port = freePort()}.toString();
    EXPECT_FALSE(CreateMainForm(&login, &data));
    EXPECT_EQ(GetMainForm(), nullptr);
    EXPECT_TRUE(prompts.shown("Det gick inte att ansluta till databasen localhost"));
}

TEST_F(LifeCycleTest, APendingPictureOpensOnceAndOnlyForItsPatient)
{
    storePicture(karin);
    storePicture(erik);
    start();
    countEditors();
    EXPECT_EQ(searches, 1);

    // The picture is noted but not opened; that takes the ViewMainForm() below.
    EXPECT_FALSE(RecieveMessage({.msgtyp = mtSetBildnr, .iparam1 = karin, .iparam2 = 1}));
    EXPECT_EQ(archive().patientNr(), 0);
    ViewMainForm(&data);
    EXPECT_EQ(archive().patientNr(), karin);
    EXPECT_TRUE(eventually([&] { return editors == 1; }));

    hostMessages.clear();
    ViewMainForm(&data);
    EXPECT_THAT(hostMessages, IsEmpty());

    RecieveMessage({.msgtyp = mtSetPatientnr, .iparam1 = erik});
    SelectPatient(&data);
    // Erik has a picture 1 as well, so a request that had not been used up would open a second
    // editor here, and editors would be 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(archive().patientNr(), erik);
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(hostMessages.last().target, TSiteIDType::stVimra);
    EXPECT_EQ(hostMessages.last().message.iparam1, erik);
    EXPECT_EQ(hostMessages.last().message.msgFrom, data.FUlvDLLProgram);
}

TEST_F(LifeCycleTest, APersonalNumberOpensItsPatientOrElseTheSearch)
{
    const int nils = addPatient("Nils", "Holm", "121212-1212");
    data.GlobalPersonnr = "1212121212";
    // The personal number wins over the patient number that start() hands over, and matches
    // although it lacks the stored hyphen.
    start(karin);
    EXPECT_EQ(archive().patientNr(), nils);

    data.GlobalPersonnr = "010101-0101";
    RecieveMessage({.msgtyp = mtSetPatientnr, .iparam1 = karin});
    ViewMainForm(&data);
    // An unknown number leads to the search and not to Karin, whom the message named; as nobody is
    // found, Nils stays.
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(archive().patientNr(), nils);
}

TEST_F(LifeCycleTest, UnsavedPicturesKeepThePatientAndTheModuleOpen)
{
    start(karin);
    addRedThumbnail();
    EXPECT_FALSE(CanLooseFocus());

    RecieveMessage({.msgtyp = mtSetPatientnr, .iparam1 = erik});
    SelectPatient(&data);
    EXPECT_EQ(archive().patientNr(), karin);
    // The host has asked for Erik, so it is told which patient the module is still on.
    EXPECT_EQ(hostMessages.last().message.iparam1, karin);

    click(window(), "Spara1");
    child<QAction>(window(), "Loggaut1").trigger();
    EXPECT_TRUE(window().isVisible());

    // Of the three answers only No lets the module close while the pictures are unsaved.
    for (const auto& [answer, mayClose] :
         {std::pair{Answer::Cancel, false}, {Answer::Yes, false}, {Answer::No, true}}) {
        prompts.answer(answer);
        EXPECT_EQ(CloseNow(), mayClose);
    }
    module().SetReadOnly(true);
    EXPECT_TRUE(CloseNow());
}

TEST_F(LifeCycleTest, AfterALogOutTheNextUserGetsOwnRightsAndIsAudited)
{
    start(karin);
    window().addCommand(Place::SystemRegister, "forAdministrators", "x", [] {});
    EXPECT_TRUE(offers("forAdministrators"));
    EXPECT_FALSE(offers("Loggaut1") || offers("closeButton"));

    child<QAction>(window(), "Loggaut1").trigger();
    EXPECT_TRUE(login.isVisible() && !window().isVisible() && login.timesPrepared == 1);
    EXPECT_FALSE(hostDb.isOpen() || module().context().ownConnection.isOpen());
    EXPECT_TRUE(auditLog().last().startsWith("LOGOUT|" + QString::number(karin) + "|OK"));

    // Activation of the program and a patient from the host must not open the database again while
    // nobody is logged in.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    SelectPatient(&data);
    EXPECT_FALSE(hostDb.isOpen());
    EXPECT_EQ(archive().patientNr(), 0);

    data.CurrentUser.userTypeIsReadOnly = true;
    // Returns an empty choice, as when the user cancels. The flag is checked in here because it
    // matters while the search is open.
    archive().hooks().findPatient = [this](bool) {
        ++searches;
        EXPECT_FALSE(module().feature<UserSession>().hostWaitsForPatient) << "she may log out again";
        return PatientChoice();
    };
    logInAs(TUserTypes::utOrdinary);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(archive().patientNr(), karin) << "a cancelled search leads back to her";
    EXPECT_TRUE(auditLog().last().startsWith("Valt pat"));
    EXPECT_FALSE(offers("forAdministrators"));
    EXPECT_FALSE(child<QAction>(window(), "resetPosition").isEnabled());
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(LifeCycleTest, AnEditorThatIsNotModalOutstaysNeitherItsPatientNorTheModule)
{
    struct Editor : QDialog {
        Editor() { InitializeForm(this); }
        // Closing a QDialog goes through reject(), so this one flag blocks the ways to close it
        // without destroying it.
        void reject() override
        {
            if (!unsaved)
                QDialog::reject();
        }
        bool unsaved = false;
    };
    storePicture(karin);
    start(karin);
    QPointer<Editor> editor;
    archive().hooks().createEditor = [&](auto) -> QDialog* { return editor = new Editor; };

    archive().ShowPictureInEditor(karin, 1, false);
    const auto isOnTop = [&] { return editor->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); };
    QDialog question;
    question.setModal(true);
    question.show();
    // The editor gives up its place on top while a modal question is open, or it could cover it.
    EXPECT_FALSE(isOnTop());
    question.close();
    EXPECT_TRUE(isOnTop());

    archive().switchToPatient(erik);
    EXPECT_FALSE(editor && editor->isVisible());

    storePicture(erik);
    archive().ShowPictureInEditor(erik, 1, false);
    // From here the editor refuses to close, and so the change of patient, the log out and
    // CloseNow() are refused too. CleanUp() does not give way: the editor is deleted, which the
    // QPointer shows by turning null.
    editor->unsaved = true;
    RecieveMessage({.msgtyp = mtSetPatientnr, .iparam1 = karin});
    SelectPatient(&data);
    EXPECT_EQ(archive().patientNr(), erik);
    EXPECT_EQ(hostMessages.last().message.msgtyp, mtSetPatientnr);
    EXPECT_EQ(hostMessages.last().message.iparam1, erik);
    child<QAction>(window(), "Loggaut1").trigger();
    EXPECT_TRUE(module().isLoggedIn());
    EXPECT_FALSE(CloseNow());
    CleanUp();
    EXPECT_TRUE(editor.isNull());
}

TEST_F(LifeCycleTest, ASecurityUserGetsNoPatient)
{
    start(karin);
    // The number stays in data: the security user is given no patient, and the system user who
    // logs in next gets Erik without a new request.
    data.GlobalPatientnr = erik;
    logInAs(TUserTypes::utSecurity);
    EXPECT_EQ(archive().patientNr(), 0);
    EXPECT_EQ(searches, 0);
    EXPECT_TRUE(child<QWidget>(window(), "pnlSecurity").isVisible());
    EXPECT_FALSE(archive().panel()->isVisible() || offers("Skpatient1") || offers("findPatient"));
    // Nor by a route that forgets to ask.
    EXPECT_FALSE(archive().updateActivePatient(erik, false));
    EXPECT_EQ(searches, 0);

    logInAs(TUserTypes::utSystem);
    EXPECT_EQ(archive().patientNr(), erik);
    EXPECT_TRUE(offers("Skpatient1") && offers("findPatient"));
}

TEST_F(LifeCycleTest, CleanUpDeletesOnlyTheScannersLeftovers)
{
    start();
    const QString scans = scratchFolder() + '/';
    WriteSetting("Twain", "StandardPath", scans);
    for (const QString& file : {scans + "twain1.bmp", scans + "MTwain2.bmp", scans + "keep.bmp",
                                GetTempDirectory() + "livepic3.tmb", GetTempDirectory() + "FromWIA-1.jpg"})
        replaceFile(file, "x");
    CleanUp();
    // keep.bmp lies in the scan folder but has none of the scanners' names.
    EXPECT_THAT(FindFiles(scans) + FindFiles(GetTempDirectory()), ElementsAre(scans + "keep.bmp"));
}

TEST_F(LifeCycleTest, CleanUpLeavesTheScansThatAnotherRunningProgramHolds)
{
    start();
    const QString scans = scratchFolder() + '/';
    WriteSetting("Twain", "StandardPath", scans);
    QProcess other;
    other.start(QCoreApplication::applicationDirPath() + "/workstation",
                {"hold", scans + "twain1.bmp", scans + "MTWAIN2.bmp"});
    // The other process reports when it holds the files; cleaning up earlier would prove nothing.
    ASSERT_TRUE(other.waitForReadyRead(30'000) && other.readAll().contains("held"))
        << other.readAllStandardError().toStdString();
    // Not held itself; it must stay because twain1.bmp, which it belongs to, is held.
    replaceFile(scans + "twain1.tmb", "the other program's thumbnail");
    std::atomic<int> counter = 2;
    // Made by this program, so no other one holds it and CleanUp() removes it along with twain9
    // and its thumbnail.
    const QString mine = saveScan(QImage(8, 8, QImage::Format_RGB32), scans, false, counter);
    replaceFile(scans + "twain9.bmp", "left by a program that crashed");
    replaceFile(scans + "twain9.tmb", "and its thumbnail");
    // Drafts of scans, as on a file system without unnamed files: one that a program that crashed left
    // long ago, and one that is being written.
    replaceFile(scans + ".9c1e.part", "half a page");
    QFile crashed(scans + ".9c1e.part");
    // Age decides: 3700 seconds is a little over an hour, while the other draft is new and stays.
    // The time is set after the writing, which would renew it, and setFileTime() needs an open
    // file.
    ASSERT_TRUE(
        crashed.open(QIODevice::ReadWrite) &&
        crashed.setFileTime(QDateTime::currentDateTime().addSecs(-3700), QFileDevice::FileModificationTime));
    crashed.close();
    replaceFile(scans + ".4f2a.part", "a page on its way");

    CleanUp();
    // Hidden is needed for the drafts, whose names begin with a dot.
    const auto left = [&] { return QDir(scans).entryList(QDir::Files | QDir::Hidden); };
    EXPECT_THAT(left(),
                testing::UnorderedElementsAre("MTWAIN2.bmp", "twain1.bmp", "twain1.tmb", ".4f2a.part"));

    other.kill();
    ASSERT_TRUE(other.waitForFinished());
    // Too young to be deleted as a leftover, so the test removes it itself.
    QFile::remove(scans + ".4f2a.part");
    deleteCaptureLeftovers();
    EXPECT_THAT(left(), IsEmpty());
}

TEST(LifeCycle, CleanUpHoldsOnAShareThatForbidsWritingALockedFile)
{
    // Names the test above as a string, so renaming that test means changing this line too.
    expectToPassWhereTheFileSystemRefuses("LifeCycleTest.CleanUpLeavesTheScansThatAnotherRunningProgramHolds",
                                          {"share"});
}

TEST_F(LifeCycleTest, TheLanguageFileTranslatesTheMenusAndIsReadAgainOnRequest)
{
    data.UseLanguageFile = true;
    data.TheLanguageFileName = dataFolder + "language.txt";
    // The file starts with an empty line, followed by pairs of text and translation.
    replaceFile(data.TheLanguageFileName, "\r\n&Arkiv;&File\r\n");
    start();
    EXPECT_EQ(child<QMenu>(window(), "Arkiv1").title(), "&File");

    replaceFile(data.TheLanguageFileName, "\r\n&Arkiv;&Datei\r\n");
    RecieveMessage({.msgtyp = mtInformationUpdated, .sparam1 = "RereadLanguageFile"});
    EXPECT_EQ(TranslateText("&Arkiv"), "&Datei");
}

TEST_F(LifeCycleTest, TheHostsRefusalsAreShown)
{
    context.takeOver(data);
    hostAccepts = false;
    context.host.OpenBildiVexa(karin, 7, "a.jpg");
    // With a fourth argument the call becomes mtSetAnalys, with the 5 in iparam3, instead of
    // mtSetBildnr.
    context.host.OpenBildiVexa(karin, 7, "a.jpg", 5, -1);
    context.host.NotifyHostBesbilderUpdated(karin);

    EXPECT_EQ(hostMessages[0].message.msgtyp, mtSetBildnr);
    EXPECT_EQ(hostMessages[1].message.msgtyp, mtSetAnalys);
    EXPECT_EQ(hostMessages[1].message.iparam3, 5);
    EXPECT_EQ(hostMessages[2].target, TSiteIDType::stKasvelG4);
    EXPECT_EQ(prompts.texts()[0], "Det gick inte att öppna bilden i Kefalometrin!");
    EXPECT_EQ(prompts.lastText(), "Det gick inte att uppdatera huvudprogrammet!");
}

TEST_F(LifeCycleTest, StartupValuesTellMissingSettingsFromStoredOnes)
{
    // Nothing is stored yet, and the three missing settings checked below count as switched on.
    StartupValues values = loadStartupValues(db, true, 144);
    EXPECT_EQ(values.thumbnailCell, QSize(186, 198));
    EXPECT_EQ(values.thumbnailSpacing, 3);
    EXPECT_TRUE(values.checkPersonalNumbers && values.ShowGrattisRuta && values.scaleGroupingsAutomatically);

    SetFieldCounter(db, "Personnummer", "DoCheck", 0);
    SetFieldCounter(db, "Personnummer", "Mask", 1);
    SetFieldCounter(db, "GRATTISRUTA", "SHOW", 256);
    SetFieldCounter(db, "DICOMSETTINGS", "USEONLYDICOM", 1);
    WriteSetting("Miscellaneous", "SkalaAutomatisktOmBildgrupp", "0");
    values = loadStartupValues(db, false);
    EXPECT_FALSE(values.checkPersonalNumbers || values.ShowGrattisRuta ||
                 values.scaleGroupingsAutomatically || values.useOnlyDicom);
    EXPECT_EQ(values.personalNumberMask, "#[#][#][#][#][#]-[#][#][#][#]");

    // A mask stored as text takes precedence over the one chosen by the counter.
    SetTableValue(db, "PersonnummerMask", "####");
    EXPECT_EQ(loadStartupValues(db).personalNumberMask, "####");
}

TEST(RichText, EachNoteKeepsItsOwnFormatWhenCopied)
{
    QTextEdit notes;
    addDagantText(notes, "Rubrik", QFont("Sans", 14, QFont::Bold), Qt::red, Qt::AlignHCenter);
    addDagantText(notes, "Text", QFont("Sans", 9), Qt::blue, Qt::AlignLeft);
    EXPECT_EQ(notes.document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);

    QTextEdit copy;
    notes.selectAll();
    InsertIntoRichedit(copy, notes);
    EXPECT_EQ(copy.toPlainText(), "Rubrik\nText");
    // Both ends are checked, since a copy that used one format throughout would get one of the two
    // colours wrong.
    EXPECT_EQ(copy.document()->firstBlock().begin().fragment().charFormat().foreground().color(), Qt::red);
    EXPECT_EQ(copy.document()->lastBlock().begin().fragment().charFormat().foreground().color(), Qt::blue);
}

} // namespace
} // namespace orvand
