/*
 * Drives the DICOM image manager and its sources against a folder on disk and against running
 * Orthanc and dcmqrscp servers. A test puts objects into a source, writes the source's
 * configuration rows, has the manager load them and then compares listings, tabs, pictures and
 * stores with what was put in. Objects are told apart by the last number of their UID. The fixture
 * shares one manager, one database and one recorder of prompts within a test, so a test that goes
 * through several servers deletes the server rows after each round, and messages count as shown
 * until they are cleared.
 */
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "records/dicom/DicomImageData.h"
#include "records/dicom/DicomUid.h"
#include "records/images/Placeholders.h"
#include "records/manager/TDicomImageManager.h"
#include "records/sources/DicomDirHandler.h"
#include "records/sources/DicomHandler.h"
#include "records/sources/TUlvVirtualTable.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"
#include "support/platform/Testing.h"
#include "support/records/DicomSite.h"
#include "support/records/PictureSite.h"

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The patient of a TestObject that names none, so objects below without a patientId are this
// patient's.
const QString kId = TestObject().patientId;
const QString kOtherId = "131313-1313";

// Builds the tabs of kId in two steps: the sources report the image types for the plan's items,
// and UpdateFlikar turns these into tabs. Both steps must get the same plan.
std::vector<DicomTab> tabsOf(TDicomImageManager& manager, const DicomTabPlan& plan)
{
    return manager.UpdateFlikar(plan, manager.sources().GetImageTypes(kId, plan.items()));
}

// One manager over the sources that the test database configures, with helpers that put objects
// into the folder and read back what the sources show.
class DicomSourcesTest : public SiteTest {
protected:
    // Loads the configuration rows before handing out the sources, so rows changed just before the
    // call take effect. Sources whose rows are gone or switched off leave the list, and references
    // to them should not be kept across a call.
    ImageMultiHandler& reloaded()
    {
        manager.LoadDicomServerConfiguration();
        return manager.sources();
    }

    /// The last component of each record's UID.
    static std::vector<int> instances(const DicomRecords& records)
    {
        // The UID 1.2.3.1.2.2 gives 2. The order of the records is kept, so callers that do not
        // care about it have to compare unordered.
        std::vector<int> numbers;
        for (const auto& record : records)
            numbers.push_back(record->text(tags::SOPInstanceUID).section('.', -1).toInt());
        return numbers;
    }

    // Saves the object under its patient's folder, by default with the UID as its file name. A
    // name may hold subfolders, and a name that exists already is overwritten.
    QString put(const TestObject& object, const QString& name = {})
    {
        return object.save(dicomFolder + object.patientId + '/' + (name.isEmpty() ? object.uid() : name));
    }

    // For tests that expect a single record. Any other number throws, and the text carries the
    // last prompt, since the sources report their failures there rather than by exception.
    DicomRecord only(const QString& imageType = {})
    {
        const DicomRecords records = reloaded().GetImages(kId, imageType, 1);
        if (records.size() != 1)
            throw Error(QString("%1 records: ").arg(records.size()) + prompts.lastText());
        return records.front();
    }

    // Stores a new object through the first source and returns its path relative to the DICOM
    // folder, so the folder has to be that first source.
    QString storeNew(const TestObject& object, const QString& name = {})
    {
        DicomImageData record(reloaded().m_handlers().front(), object.make(), name);
        QString failure;
        EXPECT_TRUE(record.Store(true, failure)) << failure.toStdString();
        return record.GetLocation().remove(dicomFolder);
    }

    /// Two studies of ours, with an object of a hidden class, and another patient's.
    static void fill(const DicomTestServer& server)
    {
        // Objects 1 and 2 lie in study 1 of 2020 and object 3 in study 2 of 2023; object 4 is the
        // other patient's. The counts of three for our patient and four across patients below rest
        // on this.
        server.store(*TestObject{.instance = 1, .date = "20200101"}.make());
        server.store(
            *TestObject{.instance = 2, .series = 2, .modality = "XC", .date = "20200101", .bits = 24}.make());
        server.store(*TestObject{.instance = 3, .study = 2, .date = "20230303", .bits = 12}.make());
        server.store(*TestObject{.patientId = kOtherId, .instance = 4, .study = 3}.make());
    }

    // Declared before the manager, so it is in place while the manager is built and outlives it.
    ScriptedPrompts prompts;
    TDicomImageManager manager{context};
    QString failure;
};

// Of the eight files only objects 1 and 2 belong in the list. The copy has a UID already seen, and
// "1212121212" is our patient written without a hyphen. The rest fall away by patient, by an empty
// patient id, by class, by a picture suffix in whatever case, or as no DICOM at all.
TEST_F(DicomSourcesTest, AFolderGivesEachOfThePatientsObjectsOnceAndNobodyElses)
{
    changeDicomFolder(db, {{"SUBDIRSSTYLE", 0}, {"PATIENTIDTYPE", "2"}});
    put({.instance = 1});
    put({.instance = 1}, "deeper/copy");
    put({.patientId = "1212121212", .instance = 2, .modality = "XC"});
    put({.patientId = kOtherId, .instance = 3});
    put({.patientId = "", .instance = 4});
    put({.instance = 5, .sopClass = "1.2.840.10008.5.1.4.1.1.88.11"});
    put({.instance = 6}, "picture.Jpg");
    replaceFile(dicomFolder + "notes", "not DICOM");

    EXPECT_THAT(instances(reloaded().GetImages(kId, "", 0)), UnorderedElementsAre(1, 2));
    EXPECT_EQ(manager.GetDicomDataSetCount(kId), 2);
    EXPECT_THAT(instances(reloaded().GetImages(kId, "XC", 0)), ElementsAre(2));
    // A type can be a bare modality or the name of an attribute, a dash and a value. With nothing
    // after the dash, as in the next check, both objects are listed.
    EXPECT_THAT(instances(reloaded().GetImages(kId, "Modality - IO", 0)), ElementsAre(1));
    EXPECT_THAT(instances(reloaded().GetImages(kId, "SeriesDescription -", 0)), UnorderedElementsAre(1, 2));
    // A blank patient id must find nothing, rather than match everyone or the object that has no
    // id.
    EXPECT_THAT(reloaded().GetImages(" ", "", 0), IsEmpty());
    EXPECT_FALSE(reloaded().GetImage({kId, TestObject{.instance = 3}.uid()}));
    // Files that do not belong are passed over silently; the user is not told of each.
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

// A record keeps the path of its file, and the file can change behind it. It has to be checked
// again at each use: a picture turns into a placeholder, and Delete and Store refuse, so the other
// patient's object is neither shown, removed nor overwritten.
TEST_F(DicomSourcesTest, AReplacedOrVanishedFileIsNoLongerThePatients)
{
    const QString path = put({.bits = 12}, "IM1");
    const DicomRecord record = only();
    TestObject{.patientId = kOtherId, .bits = 12}.save(path);
    EXPECT_EQ(manager.GetDicomDataSetCount(kId), 0);
    EXPECT_TRUE(isPlaceholder(record->GetGraphic()));
    EXPECT_TRUE(prompts.shown("Bilden kunde inte visas!"));
    EXPECT_FALSE(record->Delete());
    EXPECT_FALSE(record->Store(true, failure));

    // With the patient's own object back under the same name, deletion works.
    put({}, "IM1");
    EXPECT_TRUE(only()->Delete());
    EXPECT_EQ(manager.GetDicomDataSetCount(kId), 0);
}

// The path is made from the object's own values: a folder for the patient, then modality,
// underscore, UID and ".dcm". An object stored this way must be found again by its patient id.
TEST_F(DicomSourcesTest, StoresBelowTheRootWhereItIsFoundAgainAndOverNobodyElsesFile)
{
    EXPECT_EQ(storeNew({.patientId = "191212121212"}), "19121212-1212/IO_1.2.3.1.1.1.dcm");
    EXPECT_EQ(manager.GetDicomDataSetCount("191212121212"), 1);
    // Of a suggested name only the last part is used. When that name is taken by another object,
    // as IM1 is in the next check, the generated name is used instead.
    EXPECT_EQ(storeNew({.patientId = "NO998877"}, "/elsewhere/IM1"), "NO998877/IM1");
    EXPECT_EQ(storeNew({.patientId = "NO998877", .instance = 2}, "IM1"), "NO998877/IO_1.2.3.1.1.2.dcm");
    // Slashes and dots in the values must not lead out of the folder: the result has one slash,
    // between the patient's folder and the file.
    const QString hostile = storeNew({.patientId = "../../x", .modality = "../"});
    EXPECT_EQ(hostile.count('/'), 1);
    EXPECT_TRUE(
        QFileInfo(dicomFolder + hostile).canonicalFilePath().startsWith(QDir(dicomFolder).canonicalPath()));

    addPatient("Anna Lisa Eva", "Berg-Andersson", kId);
    changeDicomFolder(db, {{"SUBDIRSSTYLE", 2}, {"PATIENTIDTYPE", "1"}});
    // Each level is cut to eight characters. "Berg-Andersson" becomes "Berg-And", "Anna Lisa Eva"
    // becomes "Anna Lis" and then loses its space, and the number without its hyphen becomes
    // "12121212".
    EXPECT_EQ(storeNew({}), "Berg-And/AnnaLis/12121212/IO_1.2.3.1.1.1.dcm");
    EXPECT_EQ(only()->text(tags::PatientID), "1212121212");
    EXPECT_EQ(only()->GetIconGraphic().width(), 170);
}

// After rendering, the pixels are dropped from the record and the picture is kept as a file in the
// render cache. The test follows that file through a changed window, a store and the end of the
// record.
TEST_F(DicomSourcesTest, PixelsLeaveMemoryForTheCacheButNeverTheStoredObject)
{
    const QString path = put({});
    DicomRecord record = only();
    const QString bitmap = RenderCache::fileName(TestObject().uid(), 0, RenderCache::Form::Bitmap24);
    EXPECT_EQ(record->GetGraphic(), TestObject().picture());
    EXPECT_FALSE(record->attributes().HasValue(tags::PixelData));
    EXPECT_EQ(QImage(bitmap).size(), TestObject().size);

    // A narrower window changes the picture, so the cached bitmap no longer applies and has to go.
    record->SetDcmValue(tags::WindowCenter, "10");
    record->SetDcmValue(tags::WindowWidth, "2");
    EXPECT_NE(record->GetGraphic32().convertToFormat(QImage::Format_RGB32), TestObject().picture());
    EXPECT_FALSE(QFile::exists(bitmap));
    // The pixels have left memory by now. The store has to bring them back from the file
    // unchanged, which GDCM confirms independently, along with the new window value.
    ASSERT_TRUE(record->Store(true, failure)) << failure.toStdString();
    EXPECT_EQ(pixelsByGdcm(path), TestObject().make()->GetBytes(tags::PixelData));
    EXPECT_EQ(dumpedAttribute(path, "0028,1050"), "10");

    record->GetGraphic();
    // The cached file belongs to the record and must not outlive it.
    record.reset();
    EXPECT_FALSE(QFile::exists(bitmap));

    // Without a source there is nowhere to read the pixels from again, so releasePixels has to
    // leave them in place.
    DicomImageData unsaved(nullptr, TestObject().make());
    unsaved.GetGraphic();
    unsaved.releasePixels();
    EXPECT_TRUE(unsaved.attributes().HasValue(tags::PixelData));
}

// Rendering our object first fills the cache under the shared UID. If the UID alone found the
// entry, the other patient would get our picture, or we theirs on the second reading.
TEST_F(DicomSourcesTest, TwoPatientsObjectsWithOneUidDoNotShareTheirRender)
{
    put({});
    const auto twin = TestObject{.patientId = kOtherId, .instance = 90}.make();
    twin->SetText(tags::SOPInstanceUID, TestObject().uid());
    // The inner call writes an ordinary object to get a path, and the twin then replaces it there.
    twin->SaveToFile(put({.patientId = kOtherId}));
    const DicomRecord ours = only();
    ours->GetGraphic();
    EXPECT_EQ(manager.LoadDicomImage(kOtherId, TestObject().uid()), TestObject{.instance = 90}.picture());
    EXPECT_EQ(ours->GetGraphic(), TestObject().picture());
}

// An item holds group, element and value separated by '¤'. Numbers are decimal, or hexadecimal
// after '$': 8 and 32 are the study date (0008,0020). Date ranges include both ends and may be
// open, a backslash separates alternatives, case is ignored, and an empty value matches every
// object.
TEST_F(DicomSourcesTest, SearchesAFolderAcrossPatients)
{
    put({.instance = 1, .date = "20200101"});
    put({.instance = 2, .modality = "XC", .date = "20210101"});
    put({.patientId = kOtherId, .instance = 3, .modality = "PX", .date = "20220101"});
    const std::pair<const char*, std::vector<int>> cases[] = {{"8¤32¤20200101-20210101", {1, 2}},
                                                              {"8¤32¤20210101-", {2, 3}},
                                                              {"$0008¤$0060¤io\\PX", {1, 3}},
                                                              {"$0020¤$4000¤", {1, 2, 3}}};
    for (const auto& [item, expected] : cases)
        EXPECT_EQ(instances(manager.GetAllDicomDataSets({*SearchItem::parse(item)}, {}, false)), expected)
            << item;
    EXPECT_TRUE(QFile::exists(manager.GetAllDicomDataSets({}, {}, false).at(0)->GetLocation()));
}

// A modality in the plan gets its tab even when it is empty, as DX=0 shows. An attribute gets one
// tab for each value found, with a readable name for the class. The name tab comes before the
// class tabs although the plan lists the class first.
TEST_F(DicomSourcesTest, CountsTabsAndNamesThem)
{
    changeDicomFolder(db, {{"PATIENTIDTYPE", "2"}, {"SUBDIRSSTYLE", 0}});
    put({.instance = 1});
    put({.patientId = "1212121212", .instance = 2, .sopClass = "1.2.840.10008.5.1.4.1.1.1.3"});
    put({.instance = 3, .modality = "XC"});
    QStringList tabs;
    for (const DicomTab& tab : tabsOf(manager, {{"DX", "IO"}, {{tags::SOPClassUID}, {tags::PatientName}}}))
        tabs << QString("%1=%2").arg(tab.caption).arg(tab.count);
    EXPECT_THAT(tabs, ElementsAre("DX=0", "IO=2", "Namn Öberg^Åsa=3", "Intraoral=1", "SC Image Storage=2"));
}

// The three groups of the name, separated by '=', change character set inside the value. Decoding
// has to follow the escape sequences and remove them, both in a tab's caption and in a record's
// text.
TEST_F(DicomSourcesTest, ANameInAJapaneseSetIsShownAsItReadsInTheTabAndTheRecord)
{
    // The standard's example, switching into kanji and back by escape sequences.
    const QString written =
        "Yamada^Tarou=\x1b$B;3ED\x1b(B^\x1b$BB@O:\x1b(B=\x1b$B$d$^$@\x1b(B^\x1b$B$?$m$&\x1b(B";
    const QString name = "Yamada^Tarou=山田^太郎=やまだ^たろう";
    // The backslash leaves the first character set empty, which means the default one, and names
    // the Japanese set as the second. -nb stops dcmodify from leaving a backup in the folder,
    // where it would be one more file to search.
    runTool("dcmodify", {"-nb", "-m", "(0008,0005)=\\ISO 2022 IR 87", "-m", "(0010,0010)=" + written,
                         put({.instance = 1})});
    QStringList tabs;
    for (const DicomTab& tab : tabsOf(manager, {{}, {{tags::PatientName}}}))
        tabs << QString("%1=%2").arg(tab.caption).arg(tab.count);
    EXPECT_THAT(tabs, ElementsAre("Namn " + name + "=1"));
    EXPECT_EQ(only()->text(tags::PatientName), name);
}

// Sources are compared by address: one whose row is unchanged has to stay the same object across a
// reload, so that pointers to it remain valid.
TEST_F(DicomSourcesTest, ReloadingKeepsUnchangedSourcesAndRetiresTheRest)
{
    ImageHandler* folder = reloaded().m_handlers().at(0);
    db.insert("DICOMSERVERS", {{"LOPNR", 2},
                               {"SERVERNAMN", "A"},
                               {"REMOTEAE", "R"},
                               {"LOCALAE", "L"},
                               {"SERVERADDRESS", "h"},
                               {"SERVERPORT", 104},
                               {"LOCALPORT", 105},
                               {"PATIENTIDTYPE", "6"}});
    WriteSetting("DICOMSettings", "DICOMLocalAE", "ALL");
    // The setting that carries the server's name wins over both the general setting and the
    // LOCALAE column of the row.
    WriteSetting("DICOMSettings", "DICOMLocalAE-A", "OWN");
    // The server comes before the folder, yet the folder stays the default source.
    ASSERT_THAT(reloaded().m_handlers(), ElementsAre(testing::_, folder));
    const auto& server = dynamic_cast<DicomHandler&>(*reloaded().m_handlers()[0]);
    EXPECT_TRUE(server.UlvenorPACS);
    EXPECT_EQ(server.PatientIdType, TPatientIdType::pidUtanBindestreck);
    EXPECT_EQ(server.localAe, "OWN");
    EXPECT_EQ(manager.GetDefaultDicomHandler(), folder);
    EXPECT_EQ(server.rgb.transferSyntax, TransferCode::Deflated);

    // Rows left empty by an older register take the defaults.
    db.execute("UPDATE DICOMDIRS SET SUBDIRSSTYLE = NULL, PATIENTIDSUBDIRS = 'T', M_TRANSFERSYNTAX = NULL");
    const auto& nulls = dynamic_cast<DicomDirHandler&>(*reloaded().m_handlers().at(1));
    EXPECT_EQ(nulls.Subdirsstyle, SubfolderStyle::ById);
    EXPECT_EQ(nulls.grey.transferSyntax, TransferCode::Deflated);

    // A server that is neither connected to automatically, moved from nor stored to has no use
    // left and drops out of the list.
    changeDicomServer(db, {{"AUTOCONNECT", false}, {"INCLUDEINMOVE", false}, {"DOSTORE", false}});
    EXPECT_THAT(reloaded().m_handlers(), ElementsAre(folder));

    put({});
    // Which classes are shown is decided by this table, so taking the row away hides the object
    // that was just put there.
    db.execute("DELETE FROM DICOMSOPCLASSES WHERE LOPNR = 6");
    EXPECT_THAT(reloaded().GetImages(kId, "", 0), IsEmpty());
}

// The four roots are none, one with a forbidden leading zero, one with a trailing dot and one of
// 38 characters. Every UID has to be valid and start with the root, also when the date is null.
TEST_F(DicomSourcesTest, UidsAreValidUniqueAndKeepTheirRoot)
{
    for (const QString& root :
         {QString(), QString("1.2.0.05"), QString("1.2.752.0.10."), "1.2." + QString(34, '7')}) {
        SetTableSetting(kDicomUidRootSetting, root);
        QSet<QString> uids;
        for (int i = 0; i < 200; ++i) {
            const QString uid =
                GenerateDicomUID(TSiteIDType::stOrvandG4, "050102-0000", i % 2 ? QDate(2015, 3, 7) : QDate());
            ASSERT_TRUE(isValidDicomUid(uid)) << uid.toStdString();
            ASSERT_TRUE(uid.startsWith(root.size() > 8 ? root : "2.25.")) << uid.toStdString();
            uids.insert(uid);
            // The kept original's, which is found again from the object's.
            const QString original = originalCopyUid(uid);
            ASSERT_TRUE(isValidDicomUid(original)) << original.toStdString();
            // A UID read from a file may carry padding, and the derived UID must not depend on it.
            ASSERT_EQ(originalCopyUid(uid + ' '), original);
            uids.insert(original);
        }
        // 200 new UIDs and 200 derived from them, without a single repeat.
        EXPECT_EQ(uids.size(), 400);
    }
}

// Two query levels and three kinds of batching take different paths through the protocol. The same
// expectations run for all six combinations, so none of them may lose, repeat or reorder an
// object.
TEST_F(DicomSourcesTest, EveryWayOfWalkingOrthancFindsTheSame)
{
    const OrthancServer server;
    fill(server);
    addDicomServer(db, server);
    for (const int level : {0, 2})
        for (const int batching : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", batching " << batching);
            changeDicomServer(db, {{"TAG_QUERYLEVEL", level}, {"GETOBJEKTAS", batching}});
            DicomRecords records = reloaded().GetImages(kId, "", 3);
            // Sorts the newest study first, so object 3 of 2023 comes before 2 and 1 of 2020.
            SortDicomObjects(records, "StudyDate");
            ASSERT_THAT(instances(records), ElementsAre(3, 2, 1)) << prompts.lastText().toStdString();
            EXPECT_EQ(records[2]->text(tags::StudyDate), "20200101");
            EXPECT_EQ(records[1]->GetGraphic(), (TestObject{.instance = 2, .bits = 24}.picture()));
            EXPECT_EQ(manager.GetDicomDataSetCount(kId), 3);
            EXPECT_THAT(instances(reloaded().GetImages(kId, "IO", 2)), UnorderedElementsAre(1, 3));
            EXPECT_THAT(instances(reloaded().GetImages(kId, "StudyDate - 20230303", 1)), ElementsAre(3));
            EXPECT_EQ(tabsOf(manager, {{"IO"}, {}}).at(0).count, 2);
            EXPECT_EQ(tabsOf(manager, {{}, {*SearchItem::parse("8¤96¤&IO¤¤")}}).size(), 1u);
            // The name filter ignores case and matches a part of "Öberg^Åsa". The search runs
            // across patients, so object 4 is included.
            EXPECT_THAT(instances(manager.GetAllDicomDataSets({{tags::Modality, "IO"}},
                                                              {{tags::PatientName, "åsa"}}, false)),
                        UnorderedElementsAre(1, 3, 4));
            EXPECT_EQ(manager.LoadDicomImage(kId, TestObject().uid()), TestObject().picture());
            EXPECT_TRUE(manager.LoadDicomImage(kOtherId, TestObject().uid()).isNull());
            // '*' and '?' are wildcards in a DICOM query. Sent on as a patient id they would match
            // other patients, so they have to give nothing, like the empty id.
            for (const char* nobody : {"", "*", "1?1*"})
                EXPECT_THAT(reloaded().GetImages(nobody, "", 1), IsEmpty());
        }
    EXPECT_THAT(prompts.texts(), IsEmpty());

    // Orthanc moves by UID alone, whoever the request says that the patient is.
    EXPECT_FALSE(reloaded().GetDicomObjectWithMOVE({kOtherId, TestObject().uid()}));

    TUlvVirtualTable table;
    // The condition compares without regard to case: 'xc' finds the one XC object.
    table.setSQL("SELECT PatientsName, PatientID, Modality, DICOMSERVER FROM X WHERE Modality = 'xc'");
    manager.FillDataset(kId, std::nullopt, table);
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.value(0, "PatientsName"), "Öberg^Åsa");
    EXPECT_TRUE(table.value(0, "DICOMSERVER").toString().startsWith("ARCHIVE, 127.0.0.1: "));
    // A DICOM file has a preamble of 128 bytes followed by "DICM", so this shows that the column
    // holds a complete file.
    EXPECT_EQ(table.value(0, TUlvVirtualTable::kObjectColumn).toByteArray().mid(128, 4), "DICM");
}

// Three images stand against a limit of two. With IFMAXMOVE off the limit is passed without a
// question; with it on the user decides.
TEST_F(DicomSourcesTest, TheMoveLimitAsksAndTheThumbnailModesFetchNoMoreThanTheySay)
{
    const OrthancServer server;
    fill(server);
    addDicomServer(db, server, {{"MAXMOVEITEMS", 2}, {"IFMAXMOVE", false}});
    EXPECT_FALSE(isPlaceholder(reloaded().GetImages(kId, "", 3).at(0)->GetIconGraphic()));

    changeDicomServer(db, {{"IFMAXMOVE", true}});
    // The answer has to be given in advance, because the question comes up inside GetImages.
    prompts.answer(Answer::No);
    const DicomRecord declined = reloaded().GetImages(kId, "", 3).at(0);
    EXPECT_TRUE(prompts.shown(
        "Det finns totalt 3 bilder att hämta.\rDICOM-servern är dock inställd på att hämta max 2"));
    EXPECT_TRUE(isPlaceholder(declined->GetIconGraphic()));
    // Declining covers only the fetch in bulk. Opening the one picture still fetches it.
    EXPECT_FALSE(isPlaceholder(declined->GetGraphic()));

    // A single XC object stays within the limit, so no question interferes. The server gives no
    // thumbnail: thumbnails alone leave a placeholder, and the next option fetches the image in
    // its place.
    changeDicomServer(db, {{"GETONLYTHUMBS", true}});
    EXPECT_TRUE(isPlaceholder(only("XC")->GetIconGraphic()));
    changeDicomServer(db, {{"IFNOTHUMBGETIMAGE", true}});
    EXPECT_FALSE(isPlaceholder(only("XC")->GetIconGraphic()));
}

// Two versions of one object are stored under the same UID, and the server may keep the old one or
// take the new one. holds() has to agree with what comes back when the object is fetched, not with
// the mere success of the store.
TEST_F(DicomSourcesTest, AStoreIsConfirmedExactlyWhenTheServerGivesBackWhatWasChanged)
{
    const OrthancServer keeping{"ORVAND", false};
    const OrthancServer replacing{"ORVAND", true};
    const QueryRetrieveServer archive;
    constexpr DicomTag kProtocol{0x0018, 0x1030};
    for (const DicomTestServer* server :
         std::initializer_list<const DicomTestServer*>{&keeping, &replacing, &archive}) {
        SCOPED_TRACE(server == &keeping ? "keeping" : server == &replacing ? "replacing" : "dcmqrscp");
        const DicomDataSetPtr first = TestObject().make();
        server->store(*first);
        const DicomDataSetPtr second = first->clone();
        second->setPixels(plainPicture(Qt::white, {64, 48}), true);
        second->SetText(kProtocol, "Bitewing");
        server->store(*second);
        addDicomServer(db, *server, {{"INCLUDEINMOVE", true}});
        auto* handler = dynamic_cast<DicomHandler*>(reloaded().m_handlers().front());
        ASSERT_TRUE(handler);

        const DicomDataSetPtr given = handler->GetCompleteDicomDataSet(DicomObjectKey::of(*second));
        ASSERT_TRUE(given);
        // Found out from the returned object. The outcome is fixed in advance only for the two
        // Orthanc servers, which were started to keep and to replace.
        const bool replaced = given->GetText(kProtocol) == "Bitewing";
        EXPECT_EQ(given->pixelDigest() == second->pixelDigest(), replaced);
        if (server != &archive) {
            EXPECT_EQ(replaced, server == &replacing);
        }
        EXPECT_EQ(handler->holds(*second, {.attributes = {kProtocol}}), replaced);
        // Without attributes to compare, the former pixels decide: as long as the server still
        // returns those, the store is not confirmed.
        EXPECT_EQ(handler->holds(*second, {.formerPixels = first->pixelDigest()}), replaced);
        // The next round takes the first source, which must then be its own server.
        db.execute("DELETE FROM DICOMSERVERS");
    }
}

/// Fetching an object back costs as much as the object is large, so a query answers first, and the
/// object is moved only where the answer cannot tell: for bulk values such as the annotations.
TEST_F(DicomSourcesTest, AStoreIsAskedAboutByQueryAndTheObjectFetchedBackOnlyWhereTheAnswerCannotTell)
{
    const QueryRetrieveServer archive;
    constexpr DicomTag kInstanceNumber{0x0020, 0x0013};
    const DicomDataSetPtr held = TestObject().make();
    held->SetText(kInstanceNumber, "7");
    archive.store(*held);
    addDicomServer(db, archive, {{"INCLUDEINMOVE", true}});
    auto* handler = dynamic_cast<DicomHandler*>(reloaded().m_handlers().front());
    ASSERT_TRUE(handler);
    const DicomDataSetPtr renumbered = held->clone();
    renumbered->SetText(kInstanceNumber, "8");
    const DicomDataSetPtr annotated = held->clone();
    annotated->SetBytes(tags::EncapsulatedDocument, QByteArray("measured"));

    // The last member is the number of moves a case may cost. Attributes are settled by the query
    // alone, whether they agree or not. Bulk values cost one move, even in the last case, where
    // neither side has any annotations.
    const struct {
        const char* name;
        // Refers to the data sets made above, which outlive the table.
        const DicomDataSet& sent;
        StoredChange change;
        bool holds;
        qsizetype moves;
    } cases[] = {
        {"the number as held", *held, {.attributes = {kInstanceNumber}}, true, 0},
        {"another number", *renumbered, {.attributes = {kInstanceNumber}}, false, 0},
        {"annotations",
         *annotated,
         {.attributes = {kInstanceNumber}, .bulk = {tags::EncapsulatedDocument}},
         false,
         1},
        {"the annotations as held", *held, {.bulk = {tags::EncapsulatedDocument}}, true, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The server's list of moves grows over all cases, so each case counts from where it
        // began.
        const qsizetype before = archive.moveRequests().size();
        EXPECT_EQ(handler->holds(each.sent, each.change), each.holds);
        EXPECT_EQ(archive.moveRequests().size() - before, each.moves);
    }
}

TEST_F(DicomSourcesTest, AServersOwnFormOfAValueStillConfirmsAStoreButAnotherValueDoesNot)
{
    const OrthancServer orthanc;
    const QueryRetrieveServer archive;
    // Pairs that must count as equal: padding is ignored, also around each part of a multiple
    // value, numbers compare by value so that "0012" equals "12", and empty parts at the end of a
    // name do not matter.
    struct Value {
        DicomTag tag;
        QString held;
        QString sent;
    };
    // What the server holds and answers, in another form than the one sent.
    const std::vector<Value> everywhere{
        {{0x0008, 0x0050}, " A12", "A12"},
        {{0x0008, 0x1030}, "Kontroll", "Kontroll  "},
        {{0x0020, 0x0013}, "0012", "12"},
        {{0x0020, 0x0011}, "+3", "3"},
        {{0x0010, 0x0010}, "Doe^John^^", "Doe^John"},
    };
    // The other server keeps none of these for queries.
    const std::vector<Value> orthancAlone{
        {{0x0018, 0x0050}, "1.50", "1.5"},
        {{0x0008, 0x103E}, "Höger\\ sida", "Höger\\sida"},
    };
    for (const DicomTestServer* server : std::initializer_list<const DicomTestServer*>{&orthanc, &archive}) {
        SCOPED_TRACE(server == &orthanc ? "Orthanc" : "dcmqrscp");
        auto values = everywhere;
        if (server == &orthanc)
            values.insert(values.end(), orthancAlone.begin(), orthancAlone.end());
        const DicomDataSetPtr held = TestObject().make();
        const DicomDataSetPtr sent = TestObject().make();
        StoredChange change;
        for (const Value& value : values) {
            held->SetText(value.tag, value.held);
            sent->SetText(value.tag, value.sent);
            change.attributes.push_back(value.tag);
        }
        // The server gets the held form, and holds() is asked about the sent form.
        server->store(*held);
        // Asked, not fetched from.
        addDicomServer(db, *server, {{"INCLUDEINMOVE", false}});
        auto* handler = dynamic_cast<DicomHandler*>(reloaded().m_handlers().front());
        ASSERT_TRUE(handler);
        EXPECT_EQ(handler->holds(*sent, change), true);

        // 13 against the held "0012" is a real difference and gives a definite no.
        sent->SetText({0x0020, 0x0013}, "13");
        EXPECT_EQ(handler->holds(*sent, change), false);
        // Pixels are never told by an answer.
        sent->SetText({0x0020, 0x0013}, "12");
        change.formerPixels = sent->pixelDigest();
        // The third outcome: the attributes agree, but a query does not return pixels and this
        // server may not be fetched from. The question stays open, which must not read as yes or
        // no.
        EXPECT_EQ(handler->holds(*sent, change), std::nullopt);
        db.execute("DELETE FROM DICOMSERVERS");
    }
}

// A record from a query holds attributes without pixels. Storing it as it is would replace the
// complete object with an empty shell, so Store has to fetch the object first and then apply the
// changed comment.
TEST_F(DicomSourcesTest, AQueryAnswerIsFetchedBeforeItIsStoredAndAServerNeverDeletes)
{
    OrthancServer server;
    server.store(*TestObject().make());
    addDicomServer(db, server, {{"GETONLYTHUMBS", "M"}});
    const DicomRecord answer = only();
    // Taken while the server still runs, for the store that has to fail once it has stopped.
    const DicomRecord second = only();
    answer->SetDcmValue(tags::ImageComments, "Apikal");
    ASSERT_TRUE(answer->Store(true, failure)) << failure.toStdString();
    EXPECT_EQ(only()->text(tags::ImageComments), "Apikal");
    // Shows that the pixels survived a store that started from a bare answer.
    EXPECT_EQ(only()->GetGraphic(), TestObject().picture());

    EXPECT_FALSE(answer->Delete());
    EXPECT_TRUE(prompts.lastText().startsWith("Error in Delete: "));

    // An object without a UID could not be found again, so the store is refused with a reason
    // before anything is sent.
    const DicomRecord nameless = only();
    nameless->SetDcmValue(tags::SOPInstanceUID, "");
    EXPECT_FALSE(nameless->Store(true, failure));
    EXPECT_EQ(failure, "Error in Store: Utan patient-id och SOP-instansens UID skulle objektet inte gå att "
                       "hitta igen");

    server.stop();
    // This record has not been fetched yet, so without the server the store has to fail rather
    // than go on with what it has.
    EXPECT_FALSE(second->Store(true, failure));
    EXPECT_TRUE(failure.startsWith("Error in Store: "));
}

// The query answers lack the class, so whether an object may be shown is known only once it has
// been moved. Object 5 has a hidden class: it is in the count of four, which comes from the query,
// but not in the three images listed.
TEST_F(DicomSourcesTest, AServerThatReturnsNoClassHasItsObjectsJudgedByTheirOwn)
{
    const QueryRetrieveServer server;
    fill(server);
    // Of a class that no tab shows.
    server.store(
        *TestObject{.instance = 5, .modality = "SR", .sopClass = "1.2.840.10008.5.1.4.1.1.88.11"}.make());
    for (const int level : {0, 2})
        for (const int batching : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", batching " << batching);
            addDicomServer(db, server, {{"TAG_QUERYLEVEL", level}, {"GETOBJEKTAS", batching}});
            EXPECT_EQ(manager.GetDicomDataSetCount(kId), 4);
            DicomRecords records = reloaded().GetImages(kId, "", 4);
            SortDicomObjects(records, "StudyDate");
            ASSERT_THAT(instances(records), ElementsAre(3, 2, 1));
            EXPECT_EQ(records[0]->text(tags::SOPClassUID), kSecondaryCaptureClass);
            EXPECT_EQ(records[2]->attributes().frame().render(), TestObject().picture());
            EXPECT_THAT(instances(reloaded().GetImages(kId, "IO", 2)), UnorderedElementsAre(3, 1));
            EXPECT_THAT(instances(reloaded().GetImages(kId, "SOPClassUID - " + kSecondaryCaptureClass, 3)),
                        UnorderedElementsAre(3, 2, 1));
            EXPECT_EQ(tabsOf(manager, {{"IO"}, {}}).at(0).count, 2);
            const auto byClass = tabsOf(manager, {{}, {{tags::SOPClassUID}}});
            // The three shown objects share one class, so there is a single tab, and the hidden
            // class adds none.
            ASSERT_EQ(byClass.size(), 1u);
            EXPECT_EQ(byClass[0].count, 3);
            EXPECT_EQ(byClass[0].caption, "SC Image Storage");
            EXPECT_EQ(manager.LoadDicomImage(kId, TestObject().uid()), TestObject().picture());
            // At the image level the report shows every class, as it asks for no object.
            const auto reported = instances(manager.GetAllDicomDataSets({}, {}, false));
            // At level 0 the objects are fetched on the way, so the hidden one can be recognised
            // and left out of the report.
            if (level == 0)
                EXPECT_THAT(reported, UnorderedElementsAre(1, 2, 3, 4, 5));
            else
                EXPECT_THAT(reported, UnorderedElementsAre(1, 2, 3, 4));
            // Asked for icons, which this server never gives, it moves them all, and shows no object of a
            // hidden class that it moved.
            changeDicomServer(db, {{"IFNOTHUMBGETIMAGE", true}});
            // The report does not go through reloaded(), so the changed option has to be loaded
            // here.
            manager.LoadDicomServerConfiguration();
            EXPECT_THAT(instances(manager.GetAllDicomDataSets({{tags::IconImageSequence}}, {}, false)),
                        UnorderedElementsAre(1, 2, 3, 4));
            TUlvVirtualTable table;
            table.setSQL("SELECT PatientID, Modality FROM X");
            manager.FillDataset(kId, std::nullopt, table);
            EXPECT_EQ(table.rowCount(), 3);
            EXPECT_THAT(prompts.texts(), IsEmpty());
            db.execute("DELETE FROM DICOMSERVERS");
        }
}

// Judging a class costs a move, and four or five moves exceed the limit of two. Every listing must
// therefore ask first, and a no has to leave the server without a single move request.
TEST_F(DicomSourcesTest, AnswersWithoutAClassAreMovedToBeJudgedOnlyWithinTheMoveLimitOrWhenTheUserSaysSo)
{
    const QueryRetrieveServer server;
    fill(server);
    server.store(
        *TestObject{.instance = 5, .modality = "SR", .sopClass = "1.2.840.10008.5.1.4.1.1.88.11"}.make());
    const QString byClass = "SOPClassUID - " + kSecondaryCaptureClass;
    for (const int level : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        addDicomServer(db, server, {{"TAG_QUERYLEVEL", level}, {"MAXMOVEITEMS", 2}, {"IFMAXMOVE", true}});
        const QStringList movedBefore = server.moveRequests();
        // Tells whether the question with this number of images came up, and clears the prompts so
        // that the next check cannot see an old one. Four is our patient's number including object
        // 5, and five is the number across patients.
        const auto declinedAndAsked = [&](int count = 4) {
            const bool asked = prompts.shown(QString("Det finns totalt %1 bilder att hämta.").arg(count));
            prompts.clear();
            return asked;
        };

        // Each declined: the answers stay, unjudged, and shown by what they say.
        for (const QString& type : {QString(), byClass}) {
            SCOPED_TRACE(type.toStdString());
            prompts.answer(Answer::No);
            const DicomRecords records = reloaded().GetImages(kId, type, 4);
            EXPECT_TRUE(declinedAndAsked());
            // Object 5 is listed here despite its hidden class, because its class is not known
            // without the move.
            EXPECT_THAT(instances(records), UnorderedElementsAre(1, 2, 3, 5));
            for (const DicomRecord& record : records)
                EXPECT_EQ(record->fetchState, FetchState::InfoOnly);
        }
        // The search is across patients; at the image level it shows every class and judges none.
        if (level == 2)
            prompts.answer(Answer::No);
        const DicomRecords report = manager.GetAllDicomDataSets({}, {}, false);
        // At level 0 the question must not come up, as no object is needed for that report.
        EXPECT_EQ(declinedAndAsked(5), level == 2);
        EXPECT_THAT(instances(report), UnorderedElementsAre(1, 2, 3, 4, 5));
        // Nor are they moved for the icons that this server never gives, where a move must be asked for.
        if (level == 2) {
            changeDicomServer(db, {{"IFNOTHUMBGETIMAGE", true}});
            manager.LoadDicomServerConfiguration();
            prompts.answer(Answer::No);
            const DicomRecords iconless = manager.GetAllDicomDataSets({{tags::IconImageSequence}}, {}, false);
            EXPECT_TRUE(declinedAndAsked(5));
            EXPECT_THAT(instances(iconless), UnorderedElementsAre(1, 2, 3, 4, 5));
            for (const DicomRecord& record : iconless)
                EXPECT_EQ(record->fetchState, FetchState::InfoOnly);
            // Put back, so that the checks below run with the options the round began with.
            changeDicomServer(db, {{"IFNOTHUMBGETIMAGE", false}});
            manager.LoadDicomServerConfiguration();
        }
        TUlvVirtualTable table;
        table.setSQL("SELECT PatientID, Modality FROM X");
        prompts.answer(Answer::No);
        manager.FillDataset(kId, std::nullopt, table);
        EXPECT_TRUE(declinedAndAsked());
        EXPECT_EQ(table.rowCount(), 4);
        prompts.answer(Answer::No);
        (void)tabsOf(manager, {{}, {{tags::SOPClassUID}}});
        EXPECT_TRUE(declinedAndAsked());
        // Compared with the list from before the first question: declining has cost no move in any
        // of the calls above.
        EXPECT_EQ(server.moveRequests(), movedBefore);

        // Allowed, they are judged by the objects.
        prompts.answer(Answer::Yes);
        // With the answer yes the objects are moved, the class of object 5 is seen and it drops
        // out.
        EXPECT_THAT(instances(reloaded().GetImages(kId, byClass, 4)), UnorderedElementsAre(1, 2, 3));
        EXPECT_TRUE(declinedAndAsked());
        db.execute("DELETE FROM DICOMSERVERS");
    }
}

// This source may not be moved from, so the class can never be found out. The objects are then
// left out and the user is told why. That differs from a declined move, where the user chose to
// see them unjudged.
TEST_F(DicomSourcesTest, AnAnswerWithoutAClassFromASourceThatHandsOutNoObjectsIsNotShownUnjudged)
{
    const QueryRetrieveServer server;
    fill(server);
    server.store(
        *TestObject{.instance = 5, .modality = "SR", .sopClass = "1.2.840.10008.5.1.4.1.1.88.11"}.make());
    addDicomServer(db, server, {{"TAG_QUERYLEVEL", 2}, {"INCLUDEINMOVE", false}});
    // The count is of every object, whatever its class.
    EXPECT_EQ(manager.GetDicomDataSetCount(kId), 4);
    for (const QString& type : {QString(), QString("IO"), "SOPClassUID - " + kSecondaryCaptureClass}) {
        SCOPED_TRACE(type.toStdString());
        EXPECT_THAT(instances(reloaded().GetImages(kId, type, 4)), IsEmpty());
        EXPECT_TRUE(prompts.shown("DICOM-object has no valid SOPClassUID."));
    }
    // Not even an attempt at a move may have been made.
    EXPECT_TRUE(server.moveRequests().isEmpty());
}

// A server may demand the study and series along with the object, also where the caller knows only
// the object's UID. They have to be looked up before the move.
TEST_F(DicomSourcesTest, EveryMoveNamesTheStudyAndSeriesOfItsObjects)
{
    const QueryRetrieveServer server;
    fill(server);
    addDicomServer(db, server, {{"TAG_QUERYLEVEL", 2}});
    for (const int batching : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "batching " << batching);
        changeDicomServer(db, {{"GETOBJEKTAS", batching}});
        EXPECT_EQ(reloaded().GetImages(kId, "", 3).size(), 3u);
        // Asked for by its UID alone.
        EXPECT_EQ(manager.LoadDicomImage(kId, TestObject().uid()), TestObject().picture());
    }
    // Three series, and the one object twice.
    QStringList moves;
    // Each of the two rounds moves three series and one lone object, which makes eight. The list
    // is polled, since the server may record a request a little after it has answered.
    ASSERT_TRUE(eventually([&] { return (moves = server.moveRequests()).size() == 8; }))
        << moves.join('\n').toStdString();
    for (const QString& move : moves) {
        const QString uid = move.section("(0008,0018) UI [", 1).section(']', 0, 0);
        EXPECT_TRUE(move.contains("(0020,000d) UI [" + uid.section('.', 0, 3) + "]")) << move.toStdString();
        EXPECT_TRUE(move.contains("(0020,000e) UI [" + uid.section('.', 0, 4) + "]")) << move.toStdString();
    }
    // One association carries the moves of the three series of each listing; the lone object has one.
    const auto carryingMoves = server.log().split("Association Received").filter("Move SCP Request");
    // Two rounds with one association for the listing and one for the lone object make four.
    EXPECT_EQ(carryingMoves.size(), 4) << server.log().toStdString();
}

} // namespace
} // namespace orvand
