/*
 * Runs the DICOM picture report on objects written to disk, and in two tests on a local server as
 * well, and checks the hits, what is revealed about patients, and the exports. A test stores its
 * objects, opens the window, makes its choices through named widgets, searches, and then reads the
 * hits, menus or exported files. Answers to the questions an export asks are queued before the
 * click that starts it.
 */
#include "core/util/FileSearch.h"
#include "output/reports/TfrmDicombildrapport.h"
#include "platform/files/Files.h"
#include "records/manager/TDicomImageManager.h"
#include "support/output/ReportSite.h"
#include "support/records/DicomSite.h"

#include <QListWidget>
#include <QMenu>
#include <QStandardPaths>

#include <gmock/gmock.h>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class DicomReport : public ReportSite {
public:
    // The window works on *manager, which belongs to this class, while window belongs to the base.
    // Derived members are destroyed before base members, so without the reset the window would
    // outlive the manager it refers to.
    ~DicomReport() override { window.reset(); }

    void openForEverybody()
    {
        open(std::make_unique<TfrmDicombildrapport>(*manager));
        check("everybody");
    }

    // Writes the object into a folder named after its patient id and returns the path, so that a
    // test can alter or remove the file. Values in more are set after make() and so replace its
    // defaults. The file name is the bare uid, without a .dcm suffix, which lets a test tell
    // exported copies from these.
    QString addObject(const TestObject& object, const std::map<DicomTag, QString>& more = {})
    {
        const DicomDataSetPtr made = object.make();
        for (const auto& [tag, value] : more)
            made->SetText(tag, value);
        const QString folder = dicomFolder + object.patientId + '/';
        makeFolder(folder);
        made->SaveToFile(folder + object.uid());
        return folder + object.uid();
    }

    /// The hits' instance numbers, sorted.
    QString found()
    {
        // The instance number is the last component of the uid. The sort is by text, so 10 would
        // come before 2; the tests keep to single digits.
        QStringList numbers;
        for (const Thumbnail& item : run())
            numbers << item.sopInstanceUid().section('.', -1);
        numbers.sort();
        return numbers.join(' ');
    }

    // The object must be among the current hits, since at(0) needs a match.
    Thumbnail hitOf(int instance)
    {
        return grid()
            .itemsWhere([&](const Thumbnail& item) {
                return item.sopInstanceUid().section('.', -1).toInt() == instance;
            })
            .at(0);
    }

    void exportToSource(int number)
    {
        // Two Yes answers lead on to the list of servers; the exports to a folder end with a No
        // instead.
        prompts.answer(Answer::Yes);
        prompts.answer(Answer::Yes);
        const OnNextDialog chooser([number](QDialog& dialog) {
            auto& list = child<QListWidget>(dialog, "servers");
            // The row is found by the number stored with it, not by its position in the list.
            for (int row = 0; row < list.count(); ++row)
                if (list.item(row)->data(Qt::UserRole) == number)
                    list.setCurrentRow(row);
            dialog.accept();
        });
        click(*window, "copyButton");
    }

    const std::shared_ptr<TDicomImageManager> manager = std::make_shared<TDicomImageManager>(context);
    const int asa = addPatient("Åsa", "Öberg", "121212-1212");
};

TEST_F(DicomReport, EachCriterionNarrowsTheHits)
{
    db.upsert("DICOMMODALITIES", {{"MODALITY", "PX"}}, {{"LOPNR", 99}});
    addObject({.instance = 1},
              {{tags::ImageComments, categoryName(1) + '\n' + categoryName(2)}, {tags::PatientSex, "F"}});
    addObject({.instance = 2, .modality = "PX", .date = "20240507"},
              {{tags::ImageComments, categoryName(1)}});
    addObject({.patientId = "550101-1234", .instance = 3},
              {{tags::PatientBirthDate, "19550101"}, {tags::SeriesDate, "20240507"}});
    const auto taken = [&] { check("byPictureDate"), setDays(*window, "taken", {2024, 5, 7}, {2024, 5, 7}); };
    // Each case gets a new window, so the criteria do not add up. Object 2 was taken on 7 May,
    // while object 3 has that day as its series date, so the same range finds 2 at first and 3
    // once SeriesDate is clicked. Ticking two categories asks for both: object 2 has one of them
    // and drops out.
    const std::pair<std::function<void()>, QString> cases[] = {
        {[] {}, "1 2 3"},
        {[&] { check("byPersonalNumber"), typeInto(*window, "personalNumber", "121212-1212"); }, "1 2"},
        {[&] {
             check("byBirthDate"), setDays(*window, "born", {1955, 1, 1}, {1956, 1, 1});
         },
         "3"},
        {[&] { chooseIn("sex", 2); }, "1"},
        {[&] { typeInto(*window, "sopInstanceUid", TestObject{.instance = 2}.uid()); }, "2"},
        {[&] { tick(*window, "UppfModality", {"PX"}); }, "2"},
        {[&] {
             tick(*window, "UppfBilder", {categoryName(1), categoryName(2)});
         },
         "1"},
        {taken, "2"},
        {[&] { taken(), click(*window, "SeriesDate"); }, "3"},
    };
    for (const auto& [choose, expected] : cases) {
        openForEverybody();
        choose();
        EXPECT_EQ(found(), expected);
    }
    EXPECT_EQ(window->windowTitle(), "Bildrapport DICOM Antal bilder i rapporten: 1");
}

TEST_F(DicomReport, OpensObjectsOnlyUnderTheirOwnPatientAndLeavesTheActiveOneAlone)
{
    // The first id is Åsa's number without the hyphen and is recognised as hers. The second has
    // eight digits and must not be matched to anybody.
    addObject({.patientId = "1212121212", .instance = 1});
    addObject({.patientId = "1212-1212", .instance = 2});
    db.insert("DICOMBILDER", {{"PATIENTNR", asa}, {"LOPNR", 5}, {"SOPINSTANCEUID", TestObject().uid()}});
    db.insert("ANALYSER", {{"LOPNR", 1}, {"NAMN", "Bergen"}});
    db.insert("PATANALYSER", {{"PATIENTNR", asa}, {"LOPNR", 9}, {"BILDNR", 5}, {"ANALYS", 1}});
    ASSERT_TRUE(archive.updateActivePatient(patient, false));
    // Leaves an uncommitted change on the active patient. The checks at the end show that opening
    // another patient's object neither commits nor rolls it back.
    hostDb.update("KUNDER", {{"ORT", "Osparad"}}, {{"PATIENTNR", patient}});
    QList<TUlvMsg> sent;
    // The comma operator stores the message and then reports it as delivered.
    context.host =
        HostNotifier([&](TSiteIDType, const TUlvMsg& message) { return sent << message, true; }, nullptr);
    openForEverybody();
    check("showAnalyses");
    run();

    for (const char* command : {"openInVexa", "switchPatient"})
        click(menuOf(hitOf(2)), command);
    EXPECT_THAT(prompts.texts(), ElementsAre("Patienten finns ej i Orvand", "Patienten finns ej i Orvand"));
    EXPECT_TRUE(sent.isEmpty());

    click(menuOf(hitOf(1)), "analysis");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].iparam1, asa);
    // The notifier refers to the local list sent, while context lives on after this test body, so
    // it is detached before the window closes.
    context.host = {};
    window->reject();
    EXPECT_EQ(archive.patientNr(), patient);
    EXPECT_TRUE(hostDb.inTransaction());
}

TEST_F(DicomReport, ALockedPatientIsCountedButNeverGivenAway)
{
    // Åsa's number with the century in front, which still has to be recognised as the locked
    // patient.
    addObject({.patientId = "191212121212", .instance = 1});
    addObject({.patientId = "550101-1234", .instance = 2}, {{tags::PatientName, "Fri^Ulla"}});
    lockPatient(asa);
    openForEverybody();
    check("personalData");
    check("asList");
    run();
    // The locked hit keeps its line, so the count stays true, but shows just the internal patient
    // number.
    EXPECT_THAT(lines(), ElementsAre("20240506 - Fri^Ulla - 550101-1234 - " + TestObject{.instance = 2}.uid(),
                                     "Bild låst Patientnr: " + QString::number(asa)));

    exportWith("htmlButton");
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::No);
    exportWith("copyButton");
    EXPECT_EQ(prompts.lastText(), "1 bilder exporterades!");
    // These six digits occur in her number with or without century and hyphen, so one search
    // covers the spellings.
    EXPECT_FALSE(everythingExported().contains("121212"));

    // The start of her id must find nothing, because a hit would confirm whose the locked picture
    // is.
    check("byPersonalNumber");
    typeInto(*window, "personalNumber", "19121212");
    run();
    EXPECT_THAT(lines(), ElementsAre());
}

TEST_F(DicomReport, AnonymousFilesHoldNoIdentityAndFailuresAreNotCounted)
{
    addObject({.instance = 1});
    const QString lost = addObject({.instance = 2});
    openForEverybody();
    check("asList");
    run();
    // Removed after the search, so the object is still a hit but can no longer be read when the
    // export reaches it.
    QFile::remove(lost);
    // These occupy the names an anonymous export would use. The new file has to take another one:
    // three files afterwards, and both old contents intact.
    for (const char* earlier : {"Anonym_121212_0.jpg", "Anonym_121212_1.jpg"})
        replaceFile(outbox + earlier, "earlier");

    prompts.answer(Answer::No);
    exportWith("copyButton");
    EXPECT_EQ(prompts.lastText(), "1 bilder exporterades!");
    EXPECT_TRUE(prompts.errors().value(0).contains(TestObject{.instance = 2}.uid()));
    EXPECT_EQ(filesIn(outbox).size(), 3);
    EXPECT_EQ(everythingExported().count("earlier"), 2);

    exportWith("htmlButton");
    EXPECT_EQ(FindFiles(outbox, "*.htm").size(), 1);
    // "berg" is the plain ASCII end of Öberg, so it is found however the Ö is encoded.
    for (const char* secret : {"berg", "121212-1212"})
        EXPECT_FALSE(everythingExported().contains(secret)) << secret;
}

TEST_F(DicomReport, AnExportedFileIsNamedAfterThePatientAsTheNameReads)
{
    // A Japanese name as a device writes it, switching into kanji and kana by escape sequences.
    const QString file = addObject({.instance = 1});
    // The name has three groups parted by "=": Latin letters, kanji and kana. Each switch to
    // Japanese returns to ASCII before the next "^" or "=", as those separators must be read as
    // ASCII. The -nb option keeps dcmodify from leaving a backup copy in the folder that is
    // searched.
    runTool("dcmodify", {"-nb", "-m", "(0008,0005)=\\ISO 2022 IR 87", "-m",
                         "(0010,0010)=Yamada^Tarou=\x1b$B;3ED\x1b(B^\x1b$BB@O:\x1b(B=\x1b$B$d$^$@\x1b(B^"
                         "\x1b$B$?$m$&\x1b(B",
                         file});
    openForEverybody();
    check("asList");
    check("personalData");
    run();
    prompts.answer(Answer::No);
    exportWith("copyButton");
    EXPECT_THAT(filesIn(outbox), ElementsAre("Yamada^Tarou=山田^太郎=やまだ^たろう_121212-1212_0.jpg"));
}

TEST_F(DicomReport, SearchesAndExportsBetweenAServerAndFolders)
{
    const OrthancServer server;
    addDicomServer(db, server);
    // With a permissive umask, the file modes checked at the end can only come from the export
    // itself.
    const PermissiveUmask umask;
    const TestObject inFolder{.instance = 1}, onServer{.instance = 2, .bits = 12};
    addObject(inFolder);
    server.store(*onServer.make());
    openForEverybody();
    ASSERT_EQ(found(), "1 2");

    exportToSource(kTestServerNumber);
    // One of the two hits is on the server already, so a single object is counted.
    EXPECT_EQ(prompts.lastText(), "1 bilder exporterades!");
    EXPECT_TRUE(server.get("/instances?expand").contains(inFolder.uid().toLatin1()));
    exportToSource(1);
    // The objects placed by the test have no suffix, so the one match is the copy fetched from the
    // server.
    EXPECT_EQ(FindFiles(dicomFolder, "*.dcm").size(), 1);

    // In the second export the server's object has the other one's place, and so its name.
    const auto exportToFolder = [&](const TestObject& object) {
        typeInto(*window, "sopInstanceUid", object.uid());
        run();
        prompts.answer(Answer::Yes);
        prompts.answer(Answer::No);
        exportWith("copyButton");
    };
    exportToFolder(inFolder);
    exportToFolder(onServer);
    // The uid is read from inside the files: two different ones show that the second export did
    // not overwrite the first, although both wanted the same name.
    QSet<QString> uids;
    for (const QString& path : FindFiles(outbox))
        uids << dumpedAttribute(path, "0008,0018");
    EXPECT_THAT(uids, UnorderedElementsAre(inFolder.uid(), onServer.uid()));
    EXPECT_THAT(prompts.errors(), ElementsAre());
    const QString logs = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/orvand/";
    EXPECT_TRUE(
        readFile(logs + "DICOM-bildrapport_export.txt").contains(" - SPARAT 121212-1212, Öberg^Åsa, "));
    const QByteArray stored = readFile(logs + "DICOM-bildrapport_export_SOPINSTANCEUID.txt");
    // They name patients.
    EXPECT_EQ(modeOf(logs), 0700u);
    EXPECT_EQ(modeOf(logs + "DICOM-bildrapport_export.txt"), 0600u);
    EXPECT_EQ(modeOf(logs + "DICOM-bildrapport_export_SOPINSTANCEUID.txt"), 0600u);
    for (const TestObject& object : {inFolder, onServer})
        EXPECT_TRUE(stored.contains(object.uid().toLatin1())) << "every export is written down";
}

/// A server stores for anybody who asks, so the export asks the system register first: another
/// workstation has removed the user meanwhile.
TEST_F(DicomReport, AUserRemovedElsewhereExportsNothingToAServer)
{
    const OrthancServer server;
    addDicomServer(db, server);
    const TestObject object{.instance = 1};
    addObject(object);
    openForEverybody();
    ASSERT_EQ(found(), "1");
    // The user goes after the window has opened and searched, so only a check made at the export
    // itself can notice.
    const auto checked = changeUserElsewhere("DELETE FROM USERS WHERE USNAME = :name");

    prompts.clear();
    // Refused before a server is chosen for nothing.
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::Yes);
    click(*window, "copyButton");
    EXPECT_TRUE(prompts.shown("Användaren finns inte längre i systemregistret. Inget kan sparas; logga ut."))
        << prompts.texts().join('|').toStdString();
    // The message alone is not enough; the server must not have received the object either.
    EXPECT_FALSE(server.get("/instances?expand").contains(object.uid().toLatin1()));
}

} // namespace
} // namespace orvand
