/*
 * Checks the messages that the module exchanges with its sibling programs over D-Bus. Incoming
 * requests are sent with a real dbus-send, and a test waits until the module has carried them out
 * before it looks at the archive, the database or the prompts. Outgoing messages are caught by
 * peers that take the role of another program and record what they receive. The last two tests use
 * the outgoing link directly, without starting the module.
 */
#include "core/patients/Patient.h"
#include "core/patients/RegisterReply.h"
#include "core/site/FieldCounters.h"
#include "platform/files/Files.h"
#include "shell/exchange/PatientXml.h"
#include "shell/siblings/MessageTexts.h"
#include "shell/siblings/SiblingLink.h"
#include "shell/siblings/SiblingRequests.h"
#include "support/AnsweringWindows.h"
#include "support/platform/BusPeer.h"
#include "support/platform/PrivateBus.h"
#include "support/shell/RunningModule.h"

namespace orvand {
namespace {

using testing::ElementsAre;

// PrivateBus stands first among the bases, so it is constructed before ModuleTest and destroyed
// after it.
class SiblingMessages : private PrivateBus, public ModuleTest {
protected:
    /// Sends with dbus-send and waits until the request has been carried out; true when it was taken.
    bool send(const QString& name, qint64 wParam, const QString& text = {})
    {
        const bool taken = post(name, wParam, text);
        settle();
        return taken;
    }

    bool post(const QString& name, qint64 wParam, const QString& text = {})
    {
        // The reply ends in 1 when the request was taken. The space before it keeps a longer
        // number that ends in 1 from passing.
        return dbusSend(ProgramClass::module, name, wParam, 0, text).endsWith(" 1");
    }

    void settle()
    {
        // Pending events are handled first, so that a message just delivered is known to the
        // module before it is asked whether it is idle.
        QCoreApplication::processEvents();
        ASSERT_TRUE(eventually([this] { return module().feature<SiblingRequests>().isIdle(); }));
    }

    // Replaces the making of the editor, after start, with a function that notes the active
    // patient and throws. No editor window opens, yet each attempt leaves one number in
    // editedPatients. The return type is spelled out because a body that only throws would be
    // deduced as void.
    void startCountingEditors(int patient)
    {
        start(patient);
        archive().hooks().createEditor = [this](auto) -> QDialog* {
            editedPatients << archive().patientNr();
            throw Error("no editor");
        };
    }

    Row row(int patient) { return loadPatient(db, patient).value().row; }

    static QStringList summary(const BusPeer& peer)
    {
        // Trimming removes the space that an empty text would leave at the end, so expected lines
        // can be written without it.
        QStringList lines;
        for (const BusMessage& message : peer.received())
            lines << QString("%1 %2 %3").arg(message.name).arg(message.wParam).arg(message.text).trimmed();
        return lines;
    }

    // The order matters: karin becomes patient 1 and erik patient 2, and expected answers further
    // down contain these numbers.
    const int karin = addPatient("Karin", "Åberg", "790315-9007", {{"TEL1", "018-1"}, {"ORT", "Uppsala"}});
    const int erik = addPatient("Erik", "von Ek", "121212-1212");
    QList<int> editedPatients;
};

TEST_F(SiblingMessages, OpenPatientsTabsAndPictures)
{
    const BusPeer floater(ProgramClass::floater, {"SET_ACTIVE_PERSONNR"});
    storePicture(erik);
    startCountingEditors(karin);

    EXPECT_TRUE(send("SET_ACTIVE_PATIENT", erik));
    send("SET_ACTIVE_PICTURENR", 1, "Mod>True<Mod");
    EXPECT_THAT(editedPatients, ElementsAre(erik));
    // The floater hears of two patients: the one opened at the start and the one requested.
    ASSERT_TRUE(floater.waitFor(2));
    EXPECT_EQ(floater.received().last().text, "121212-1212");

    // With -1 the tab is found by its name, and the spaces around the name are ignored. The next
    // request gives the number of tabs, one past the last index, and must change nothing.
    send("SET_ACTIVE_BILDFLIK", -1, " Röntgen ");
    EXPECT_EQ(archive().activeTabIndex(), 3);
    send("SET_ACTIVE_BILDFLIK", std::ssize(archive().tabs()));
    EXPECT_EQ(archive().activeTabIndex(), 3);

    // Cut to 32 bits, this number would be exactly karin's, so the check fails if the upper half
    // is dropped.
    send("SET_ACTIVE_PATIENT", (qint64(1) << 32) + karin);
    EXPECT_NE(archive().patientNr(), karin);
}

TEST_F(SiblingMessages, ACommandLineOpensThePatientItNamesAndImportsItsFileOnce)
{
    storePicture(erik);
    startCountingEditors(0);
    const QString file = scratchFolder() + "/in put.xml";
    replaceFile(file, writePatientXml({{"PERSONNR", "121212-1212"}, {"ORT", "Gävle"}}));

    // The command line's own number wins over the karin given as wParam. The whole UPDATEPAT
    // argument is quoted because the file's path contains a space.
    send("SET_COMMANDLINE", karin, "orvand \"UPDATEPAT=" + file + "\" pnr=1212121212 BILDNR=1");
    EXPECT_THAT(editedPatients, ElementsAre(erik));
    EXPECT_EQ(row(erik).text("ORT"), "Gävle");

    // The value is changed after the import, so a second reading of the file would show as Gävle
    // again.
    db.update("KUNDER", {{"ORT", "Lund"}}, {{"PATIENTNR", erik}});
    send("SET_COMMANDLINE", 0, "orvand PATNR=" + QString::number(karin));
    // The first word counts as the program's name. Here that word is the PATNR argument itself, so
    // the line asks for nothing and karin stays open.
    send("SET_COMMANDLINE", 0, "PATNR=" + QString::number(erik));
    EXPECT_EQ(archive().patientNr(), karin);
    EXPECT_EQ(row(erik).text("ORT"), "Lund");
    EXPECT_EQ(editedPatients.size(), 1);
}

TEST_F(SiblingMessages, ASwitchWaitsForDialogsAndNeverDropsUnsavedPictures)
{
    storePicture(karin);
    startCountingEditors(karin);
    addRedThumbnail();

    QDialog dialog;
    dialog.open();
    // These are posted without settling, because the requests have to wait for as long as the
    // dialog is open.
    post("SET_ACTIVE_PATIENT", erik);
    post("SET_ACTIVE_PICTURENR", 1);
    EXPECT_TRUE(prompts.texts().isEmpty());
    dialog.close();
    settle();
    send("XRAY_TRANSFERRED", karin);
    send("LOG_OUT_ORVAND", 0);

    EXPECT_EQ(archive().patientNr(), karin);
    EXPECT_TRUE(archive().redexists());
    // Both patients have a picture 1. Once the switch to erik has been refused, the picture
    // request must be dropped with it, or karin's picture would open in its place.
    EXPECT_TRUE(editedPatients.isEmpty()) << "picture 1 was Erik's";
}

TEST_F(SiblingMessages, ARequestThatEndsTheSearchDoesNotOpenTheLastUsersPatient)
{
    const int first = addPatient("Anna", "Först");
    const int asked = addPatient("Bo", "Sedan");
    start(first, true);
    child<QAction>(window(), "Loggaut1").trigger();
    hostDb.open();
    const qsizetype rowsBefore = auditLog().size();

    // The request answers the patient search that the log-in opens.
    const AnsweringWindows answering;
    // Queued before ViewMainForm, so that the message is sent from the event loop that runs while
    // the search is open.
    QTimer::singleShot(0, [&] { post("SET_ACTIVE_PATIENT", asked); });
    ViewMainForm(&data);
    settle();
    EXPECT_EQ(archive().patientNr(), asked);
    // One new row stands for the patient asked for; a second would show that the earlier patient
    // had been opened on the way.
    EXPECT_EQ(auditLog().size(), rowsBefore + 1);
}

TEST_F(SiblingMessages, XrayMessagesReachTheSeriesAndCollectForTheirPatient)
{
    start(karin);
    auto& requests = module().feature<SiblingRequests>();
    QString events;
    QObject::connect(&requests, &SiblingRequests::xrayTaken, [&] { events += "new "; });
    QObject::connect(&requests, &SiblingRequests::xrayDeleted, [&] { events += "deleted "; });
    QObject::connect(&requests, &SiblingRequests::xraysTransferred, [&] { events += "transferred "; });
    // The reload adds the first name of the patient shown at that moment, so the text records both
    // the order of events and whose pictures were collected.
    QObject::connect(&archive(), &Archive::reloaded, [&] { events += archive().patient()->firstName + ' '; });

    send("XRAY_NEW_IMAGE", 0);
    send("XRAY_DELETE", 0);
    send("XRAY_TRANSFERRED", karin);
    send("XRAY_TRANSFERRED", erik);
    // While this flag is set, the same message for karin must cause neither a signal nor a reload,
    // so the expected text ends with Erik.
    requests.addingXrayToPanel = true;
    send("XRAY_TRANSFERRED", karin);
    EXPECT_EQ(events, "new deleted transferred Karin transferred Erik ");
}

TEST_F(SiblingMessages, ASecurityUserGetsNoPatientByMessage)
{
    data.CurrentUser.CurrentUserType = TUserTypes::utSecurity;
    start();
    for (const char* name :
         {"SET_ACTIVE_PATIENT", "XRAY_TRANSFERRED", "GET_PICTURENAME", "UPDATE_ACTIVE_PATIENT"})
        EXPECT_FALSE(send(name, karin, "790315-9007¤Eva")) << name;
    EXPECT_EQ(archive().patientNr(), 0);
}

TEST_F(SiblingMessages, RegisterDataUpdatesOnlyTheFieldsSent)
{
    start();
    // Fields are separated by ¤, and both an empty field and one missing at the end mean no
    // change, which is why ORT and TEL1 survive. Karin is among the three first names sent and
    // remains the name shown.
    send("UPDATE_ACTIVE_PATIENT", 0, "197903159007¤Anna Karin Maria¤Berg¤Nygatan 1¤¤75320");
    Row stored = row(karin);
    EXPECT_EQ(archive().patientNr(), karin);
    EXPECT_EQ(archive().patient()->name(), "Karin Berg");
    EXPECT_EQ(stored.text("POSTNR"), "753 20");
    EXPECT_EQ(stored.text("ORT") + stored.text("TEL1"), "Uppsala018-1");

    send("UPDATE_ACTIVE_PATIENT", 0,
         "1503049031¤Hugo¤Ny¤¤¤¤avliden¤¤€¤070-1¤¤¤¤¤h@example.org¤¤¤¤¤¤Herr¤True");
    stored = row(archive().patientNr());
    // An unknown number adds a patient. From 1503049031 come the written form 150304-9031, the
    // control number 9031 and, below, a birth date in 2015. AKTIV is F although the message ends
    // in True.
    EXPECT_EQ(QStringList({stored.text("PERSONNR"), stored.text("KON"), stored.text("KONTROLLNR"),
                           stored.text("EMAIL"), stored.text("TITEL"), stored.text("AKTIV")}),
              QStringList({"150304-9031", "M", "9031", "h@example.org", "Herr", "F"}));
    EXPECT_EQ(stored.date("FODELSEDAG"), QDate(2015, 3, 4));
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(SiblingMessages, RegisterDataIsRefusedWhenItCouldHitTheWrongPatientOrRightsAreLacking)
{
    addPatient("Tvilling", "Ek", "121212-1212");
    SetFieldCounter(db, "NOADDPATIENTS", "ONOFF", 1);
    start();
    // In turn: no number, three fragments of karin's number, one of them with an SQL wildcard, a
    // number that two patients share, and an unknown one that may not be added. Each must give
    // exactly one message.
    for (const QString number : {"", "9007", "-9007", "%-9007", "121212-1212", "150304-9031"}) {
        prompts.clear();
        send("UPDATE_ACTIVE_PATIENT", 0, number + "¤Fel¤Fel");
        EXPECT_EQ(prompts.texts().size(), 1) << number.toStdString();
    }
    EXPECT_EQ(searches, 2) << "at the start, and for the twins";

    module().SetReadOnly(true);
    send("UPDATE_ACTIVE_PATIENT", karin, "790315-9007¤Fel¤Fel");
    // This one query covers the read-only request and all the refused ones before it, since each
    // tried to store the same surname.
    EXPECT_FALSE(db.exists("SELECT 1 FROM KUNDER WHERE EFTERNAMN = 'Fel'"));
}

TEST_F(SiblingMessages, AnOpenCardTakesTheRegisterDataItself)
{
    // The card is both a dialog and a receiver. While it is open it gets the columns, and the
    // database keeps the old surname.
    struct Card : QDialog, RegisterReplyReceiver {
        void takeRegisterReply(const RegisterReply& reply) override { columns = reply.caregiverColumns(); }
        Params columns;
    } card;
    start();
    card.open();
    send("UPDATE_ACTIVE_PATIENT", 0, "7903159007¤Karin¤Berg");
    ASSERT_EQ(card.columns.size(), 2);
    EXPECT_EQ(card.columns[0].value, "790315-9007");
    EXPECT_EQ(card.columns[1].value, "Karin Berg");
    EXPECT_EQ(row(karin).text("EFTERNAMN"), "Åberg");
}

TEST_F(SiblingMessages, QuestionsAreAnsweredButNotAboutALockedPatientsPictures)
{
    const BusPeer controller(ProgramClass::controller,
                             {"SET_ACTIVE_PICTURENAME", "SET_PATIENTNRFROMPERSONNR"});
    const BusPeer booking(ProgramClass::booking, {"SET_ACTIVE_PATIENT"});
    const QString picture = storePicture(karin);
    storePicture(erik);
    lockPatient(erik);
    start(karin);
    const QString folder = scratchFolder();
    // A permissive umask makes sure that the 0600 checked below is set by the module and not
    // inherited from the environment.
    const PermissiveUmask umask;
    const auto about = [](int patient) { return QString("Pnr>%1<Pnr").arg(patient); };

    send("GET_PICTURENAME", 1, about(karin));
    send("GET_PICTURENAME", 1, about(karin) + "Dir>" + folder + "<Dir");
    // Picture 9 does not exist, and the answer still comes, with an empty text, so the asking
    // program is not left waiting.
    send("GET_PICTURENAME", 9, about(karin));
    send("GET_PICTURENAME", 1, about(erik) + "Dir>" + folder + "<Dir");
    // The number is sent with its century and still finds erik, who was stored without one. The
    // empty number in the next question gives 0.
    send("GET_PATIENTNRFROMPERSONNR", 0, "Personnr>201212121212<Personnr");
    send("GET_PATIENTNRFROMPERSONNR", 0, "Personnr><Personnr");
    send("GET_ACTIVE_PATIENT", 0);
    // Seven questions give six answers to the controller and one to the booking program. The
    // assertion also guards the index into the booking answers at the end.
    ASSERT_TRUE(controller.waitFor(6) && booking.waitFor(1));

    const QString copy = folder + "/ulv_comtmp_1_1.JPG";
    EXPECT_THAT(
        summary(controller),
        ElementsAre("SET_ACTIVE_PICTURENAME 1 " + picture, "SET_ACTIVE_PICTURENAME 1 " + copy,
                    "SET_ACTIVE_PICTURENAME 9",
                    "SET_ACTIVE_PICTURENAME 1 ERROR! Den valda patienten har valt att låsa sin journaldata!",
                    "SET_PATIENTNRFROMPERSONNR 2", "SET_PATIENTNRFROMPERSONNR 0"));
    EXPECT_EQ(runTool("identify", {"-format", "%m %wx%h %Q", copy}), "JPEG 40x30 50");
    EXPECT_EQ(modeOf(copy), 0600u) << "the asking program's folder may be shared";
    // The single file is the copy of karin's picture, so the question about the locked patient has
    // written nothing to the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(booking.received()[0].wParam, karin);
}

TEST_F(SiblingMessages, OnlyTheControllerThatWasAskedCanPermit)
{
    SiblingLink link;
    EXPECT_TRUE(link.canSavePicture(karin, 1, "a.jpg")) << "nobody controls the module";

    const BusPeer controller(ProgramClass::controller, {"CAN_SAVE_PICTURE", "CAN_DELETE_PICTURE"},
                             [](MessageBus& bus, const BusMessage& question) {
                                 // A second connection says yes before the controller itself
                                 // answers. For the deletion the controller then says no, so the
                                 // result is false only if the answer from a stranger is ignored.
                                 MessageBus().send(question.sender, {.name = "QUERY_ANSWER", .lParam = 1});
                                 const bool yes = question.name == "CAN_SAVE_PICTURE";
                                 return bus.post(question.sender, {.name = "QUERY_ANSWER", .lParam = yes});
                             });
    EXPECT_TRUE(link.canSavePicture(karin, 1, "a.jpg"));
    EXPECT_FALSE(link.canDeletePicture(karin, 2, "b.jpg"));
    EXPECT_EQ(summary(controller).last(), "CAN_DELETE_PICTURE 1 Lop>2<LopNam>b.jpg<Nam");
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(SiblingMessages, ASilentControllerMeansNoAndStillHearsOfSavedPictures)
{
    const BusPeer controller(ProgramClass::controller,
                             {"CAN_SAVE_PICTURE", "NEW_PICTURE_SAVED_BEGIN", "NEW_OBJECT", "NEW_CATEGORY",
                              "NEW_PICTURE_SAVED_END"});
    // The short time limit keeps the test from waiting long for an answer that does not come.
    SiblingLink link(std::chrono::milliseconds(50));
    EXPECT_FALSE(link.canSavePicture(karin, 1, "a.jpg"));
    EXPECT_EQ(prompts.lastText(), "Inget svar från det styrande programmet!");

    // The object's name contains a closing tag and a false Obj of 9. The receiver must still read
    // 3, so text from a name cannot pose as another field.
    link.pictureSaved(
        {karin, 4, "1_4.jpg", "2024-05-17", {{{"Nam", "x<NamObj>9<Obj"}, {"Obj", "3"}}}, {{"BW", 2}}});
    // The five are the unanswered question and the four messages about the saved picture, so index
    // 1 below is the beginning of the save.
    ASSERT_TRUE(controller.waitFor(5));
    const auto received = controller.received();
    // Obj and Kat give the number of objects and categories that follow, here one of each.
    EXPECT_EQ(received[1].text, "Lop>4<LopNam>1_4.jpg<NamDat>2024-05-17<DatObj>1<ObjKat>1<Kat");
    EXPECT_EQ(taggedValue("Obj", received[2].text), "3");
    EXPECT_THAT(summary(controller).mid(3),
                ElementsAre("NEW_CATEGORY 1 Nam>BW<NamNr>2<Nr", "NEW_PICTURE_SAVED_END 1"));
}

} // namespace
} // namespace orvand
