/*
 * Drives the editor through its own buttons and fields and checks what ends up in stored DICOM
 * objects. A test typically stores an object in the DICOM folder or on a test server, opens it,
 * edits the document and clicks a save, export, unlock or delete action. The outcome is then read
 * from the written file, the server, the prompts shown and the audit log. Answers to questions are
 * set on the prompts before the click that raises them. The DicomSaving fixture carries the record
 * and its path between these steps, and fixtures derived from it repeat edits against servers that
 * replace an instance or keep their first copy.
 */
#include "core/context/CurrentUser.h"
#include "core/site/FieldCounters.h"
#include "editor/properties/CategoryPage.h"
#include "editor/properties/TDicomProperty.h"
#include "editor/saving/DicomRights.h"
#include "imaging/pixels/PointOperations.h"
#include "platform/files/Files.h"
#include "records/dicom/DicomAttributes.h"
#include "records/dicom/DicomUid.h"
#include "records/dicom/ObjectCompletion.h"
#include "records/sources/DicomHandler.h"
#include "support/editor/EditorFixture.h"
#include "support/editor/PanelActions.h"
#include "support/imaging/Pictures.h"
#include "support/records/DicomSite.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSlider>

namespace orvand {
namespace {

// Base of the editor tests here. It remembers which archive record is open and where its file was
// when it was opened, so that a test can compare the file with the document after a save.
class DicomSaving : public EditorFixture {
public:
    void openObject(const DicomDataSet& object)
    {
        // The object is stored before it is opened, so the editor works on a record read from the
        // archive and not on the data set that the test made. A test that calls this in a loop has
        // the record and path of the latest object only.
        record = storedDicom(object);
        path = record->GetDcmFileName();
        open(record);
    }
    // Fetches the record again by its key, so that what is shown afterwards comes from the archive
    // and not from values left in the editor's memory. The path stays as openObject set it.
    void reopen() { open(record = manager->sources().GetImage(DicomObjectKey::of(record->attributes()))); }
    // Parses the file anew at each call, so a result taken before a save does not follow that
    // save.
    DicomDataSetPtr onDisk() const { return DicomDataSet::LoadFromFile(path); }
    double measured() const
    {
        // The cast is to a reference, so it throws std::bad_cast if the layer's first object is no
        // measurement. At least one object must be on the layer when this is called.
        return dynamic_cast<const TKCMeasureMouseSampleObjOnImg&>(document().layer().objects().at(0))
            .MeasurementValue();
    }

    /// A red thumbnail's object as intake makes it, with no class yet and a copy of its picture in
    /// colour, given the intra-oral type through "Bildtyp (SOPClass)...".
    void openAsNewPictureOfIntraOralType(const DicomDataSetPtr& object)
    {
        // The counter and the row below share the series number 77, and the row is what links that
        // series to the modality IO and the intra-oral class.
        SetFieldCounter(db, "BildSerie", "Standard", 77);
        db.insert("BILDSERIEHUVUDKAT", {{"LOPNR", 71},
                                        {"BILDSERIE", 77},
                                        {"ANTAL", 1},
                                        {"BILDKAT", store.catalog().categories()[0].number},
                                        {"INDEXNR", 1},
                                        {"MODALITY", "IO"},
                                        {"SOPCLASS", "Digi Intra Oral Pres Image Storage"}});
        // The editor is opened on an ordinary stored picture, and its document is then replaced by
        // the unsaved object. Neither record nor path is set here, so tests that use this name the
        // expected files themselves.
        open(recordOf(storePicture()));
        document().load({.record = std::make_shared<DicomImageData>(nullptr, object),
                         .isNew = true,
                         .OrgImageData = std::make_shared<DicomImageData>(
                             nullptr, originalCopyOf(*object, object->frame().render()))});
        // Must be in place before the click, because the dialog is answered while the click is
        // still running.
        const OnNextDialog choose([](QDialog& shown) { click(shown, "okButton"); });
        click(*editor, "imageType");
    }

    /// Types a class into its row on the page "User Edit", as a user does, and saves with "Spara ny";
    /// the new object's file.
    QString saveAsNewUnder(const QString& sopClass)
    {
        // The row is looked up inside the user page, by the tag 0008,0016 as its name. The text is
        // typed and not picked from the list, so classes that the list lacks can be used too.
        child<TDicomProperty>(child<QWidget>(*editor, "sbUserProperties"), "0008,0016")
            .ComboBox()
            ->setEditText(sopClass);
        click(*editor, "btnSaveNew");
        // After a save as new the document has moved on to the new object, so its file name is the
        // new one while path still names the first file.
        return document().dicom()->GetDcmFileName();
    }

    // The archive's record as last opened. After a save the tests also read it directly, to see
    // whether it follows the stored object or was left alone.
    DicomRecord record;
    // File of the object that openObject stored. Saving as new does not change it, which lets
    // tests show that the first file was left alone. It stays empty in tests that open a server's
    // object directly.
    QString path;
};

TEST_F(DicomSaving, AnnotatingLeavesTheSpacingThePixelsAndTheObjectsOwnValuesAlone)
{
    // The two settings differ, so the RLE transfer syntax expected below shows which of them a
    // 12-bit grey object follows.
    changeDicomFolder(db, {{"M_TRANSFERSYNTAX", 22}, {"RGB_TRANSFERSYNTAX", 27}});
    const auto object = TestObject{.bits = 12, .size = {128, 48}}.make();
    object->SetText(tags::PixelSpacing, "0.1\\0.1");
    object->SetText(tags::ImageComments, "Patienten rörde sig");
    openObject(*object);
    // A spacing of 0.1 mm is 25.4 / 0.1 = 254 pixels per inch. Showing it must not count as an
    // edit, hence the check of isModified before anything is drawn.
    EXPECT_EQ(child<QLineEdit>(*editor, "resolution").text(), "254");
    EXPECT_FALSE(document().isModified());

    // The line runs from x 10 to x 110, so it is 100 pixels long, and at 0.1 mm a pixel it
    // measures 10 mm. That is the value expected once the object is reopened.
    document().layer().add(measurementFrom({10, 10}, {110, 10}));
    // A selection crops the picture when edited pixels are saved. Here only annotations and a
    // category are added, so the selection must have no effect, and the stored pixel data is
    // compared whole further down.
    document().setSelection(QRect(0, 0, 9, 9));
    tickCategory(*editor, 1);
    click(*editor, "btnSave");

    ASSERT_EQ(editor->result(), TBildEditorForm::Saved);
    EXPECT_EQ(dumpedAttribute(path, "0028,0030"), "0.1\\0.1");
    EXPECT_EQ(dumpedAttribute(path, "0008,0022"), "20240506");
    // Only the length is checked, since the default is a time of day that the test cannot know
    // beforehand; six characters make HHMMSS.
    EXPECT_EQ(dumpedAttribute(path, "0008,0030").size(), 6) << "a missing value gets its default";
    // The ticked category's name is put in front of the object's own comment with a carriage
    // return between them, so the comment is extended and not replaced.
    EXPECT_EQ(onDisk()->GetText(tags::ImageComments).trimmed(),
              store.catalog().categories()[1].name + "\rPatienten rörde sig");
    EXPECT_EQ(onDisk()->GetTransferSyntax(), TransferCode::RleLossless);
    EXPECT_EQ(pixelsByGdcm(path), object->GetBytes(tags::PixelData));

    reopen();
    EXPECT_NEAR(measured(), 10, 1e-9);
    Q_EMIT editor->annotationTools().recalibrated(Calibration::fromKnownLength(100, 8.7));
    // A transfer syntax picked in the editor wins over the folder's setting, so this save is
    // uncompressed although the one before it was RLE.
    click(*editor, "transferSyntax0");
    click(*editor, "btnSave");
    EXPECT_EQ(dumpedAttribute(path, "0028,0030"), "0.1016\\0.1016");
    EXPECT_EQ(onDisk()->GetTransferSyntax(), TransferCode::LittleEndianImplicit);
    reopen();
    EXPECT_NEAR(measured(), 8.7, 0.03);
}

TEST_F(DicomSaving, AnObjectThatAnotherWorkstationSavedMeanwhileIsNotReplacedButCanBeSavedAsNew)
{
    openObject(*TestObject().make());
    // The other workstation reads the object from the folder after this one, and saves first.
    const DicomRecord theirs = manager->sources().GetImage(DicomObjectKey::of(record->attributes()));
    ASSERT_TRUE(theirs);
    // The comment marks their version, so that later reads of the file tell whose save it holds.
    theirs->SetDcmValue(tags::ImageComments, "Deras");
    QString failure;
    ASSERT_TRUE(theirs->Store(true, failure)) << failure.toStdString();

    document().layer().add(measurementFrom({1, 1}, {9, 9}));
    // With No the conflict ends the attempt: the other workstation's file stays, the editor is not
    // in its saved state and the drawn measurement remains on the layer for another try.
    prompts.answer(Answer::No);
    click(*editor, "btnSave");
    EXPECT_TRUE(prompts.shown("Bilden har ändrats från en annan arbetsstation!"));
    EXPECT_NE(editor->result(), TBildEditorForm::Saved);
    EXPECT_EQ(onDisk()->GetText(tags::ImageComments).trimmed(), "Deras");
    EXPECT_EQ(document().layer().objects().size(), 1) << "the user's work stays";

    // With Yes the same conflict leads to a new object under another file name, and the first file
    // still holds the other workstation's comment.
    prompts.answer(Answer::Yes);
    click(*editor, "btnSave");
    EXPECT_EQ(onDisk()->GetText(tags::ImageComments).trimmed(), "Deras");
    EXPECT_NE(document().dicom()->GetDcmFileName(), path) << "saved as a new object";
}

TEST_F(DicomSaving, AnEncapsulatedDocumentIsNeverReplacedByAnnotations)
{
    const auto object = TestObject().make();
    // Annotations are kept in this same attribute, so an object that already carries a document of
    // its own there has no room for them.
    object->SetBytes(tags::EncapsulatedDocument, QByteArray("%PDF-1.4"));
    openObject(*object);
    document().layer().add(measurementFrom({1, 1}, {9, 9}));
    // With Yes the save goes on without the drawing. The user is told that it could not be saved,
    // and the document in the file is unchanged.
    prompts.answer(Answer::Yes);
    click(*editor, "btnSave");
    EXPECT_TRUE(prompts.shown("Det gick inte att spara det som ritats på bilden!"));
    EXPECT_EQ(editor->result(), TBildEditorForm::Saved);
    EXPECT_EQ(onDisk()->GetBytes(tags::EncapsulatedDocument), "%PDF-1.4");
}

TEST_F(DicomSaving, AnUnlockedFilmIsSavedAsNewWithEveryFrameInItsPlaceAndLookingTheSame)
{
    const auto object = TestObject{.bits = 12, .size = {5, 3}}.make();
    QByteArray samples;
    // Each sample is two equal bytes, so the frames hold 257, 514 and 771. With slope 2 and
    // intercept -100 these become 414, 928 and 1442, which all lie inside the window of centre 900
    // and width 1800. The three frames therefore get three different greys, and a swapped or
    // repeated frame would show.
    for (const char level : {1, 2, 3})
        samples += QByteArray(5 * 3 * 2, level);
    object->SetBytes(tags::PixelData, samples);
    for (const auto& [tag, text] : {std::pair{tags::NumberOfFrames, "3"},
                                    {tags::RescaleSlope, "2"},
                                    {tags::RescaleIntercept, "-100"},
                                    {tags::WindowCenter, "900"},
                                    {tags::WindowWidth, "1800"}})
        object->SetText(tag, text);
    openObject(*object);
    // Taken before unlocking and compared after the save as new, so that a change of even one byte
    // in the first file is noticed.
    const QByteArray before = readFile(path);
    EXPECT_FALSE(action("btnEncrypt").isEnabled());

    // The same click is made without and then with the signing right, so the document staying
    // locked can be put down to the right alone.
    context.user.UserHasSignRights = false;
    click(*editor, "unlock");
    EXPECT_TRUE(document().isLocked());
    context.user.UserHasSignRights = true;
    prompts.answer(Answer::Yes);
    click(*editor, "unlock");
    EXPECT_TRUE(auditLog().last().startsWith("UnlockDICO"));

    // Only the frame with index 1 is replaced, so the new object must combine an edited frame with
    // two untouched ones.
    child<QSlider>(*editor, "SelectSlice").setValue(1);
    // A picture of 3 by 5 does not fit beside frames of 5 by 3, so the save is refused. The next
    // picture has the right size and the same click succeeds.
    document().setPicture(plainPicture(Qt::white, {3, 5}));
    click(*editor, "btnSaveNew");
    EXPECT_TRUE(prompts.shown("Alla lager måste ha samma storlek!"));
    document().setPicture(plainPicture(Qt::white, {5, 3}));
    // Copied before the save, because the document shows the new object afterwards. Frames 0 and 2
    // are as the rescale and window render them and frame 1 is white.
    const QList<QImage> shown{document().frame(0), document().frame(1), document().frame(2)};
    click(*editor, "btnSaveNew");

    const QString uid = document().attribute(tags::SOPInstanceUID);
    EXPECT_NE(uid, record->text(tags::SOPInstanceUID));
    EXPECT_TRUE(document().dicom()->GetDcmFileName().endsWith("/IO_" + uid + ".dcm"));
    EXPECT_EQ(readFile(path), before);
    QByteArray expected;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(document().frame(i), shown[i]) << i;
        // Each frame has one single grey, so pixel (0, 0) stands for its 15 pixels, and in a grey
        // pixel the green channel equals the other two. The new object is expected to hold one
        // byte for each pixel, already in the shown greys.
        expected += QByteArray(5 * 3, char(qGreen(shown[i].pixel(0, 0))));
    }
    // Three frames of 15 bytes make 45, and DICOM pads pixel data to an even length, so only the
    // first 45 bytes are compared.
    EXPECT_EQ(pixelsByGdcm(document().dicom()->GetDcmFileName()).left(45), expected);
}

TEST_F(DicomSaving, EditedPixelsKeepTheirKindOfGreyOrColour)
{
    for (const auto& [bits, photometric] : {std::pair{8, "MONOCHROME1"}, {8, "MONOCHROME2"}, {24, "RGB"}}) {
        const auto object = TestObject{.bits = bits}.make();
        object->SetText(tags::PhotometricInterpretation, photometric);
        openObject(*object);
        // Worked out before the document is changed: the picture flipped top to bottom, then cut
        // to the selection. At 21 by 11 pixels it has 231 bytes in grey and 693 in colour, both
        // odd, so the padding of pixel data is covered as well.
        const QImage expected = document().picture().mirrored().copy(3, 4, 21, 11);
        document().setPicture(document().picture().mirrored());
        document().setSelection(QRect(3, 4, 21, 11));
        click(*editor, "btnSave");

        EXPECT_EQ(dumpedAttribute(path, "0028,0004"), photometric);
        const QString exported = inbox + "seen.png";
        // The file is turned into a PNG by one outside tool and read by another, so a mistake
        // shared by the editor's own writing and reading cannot hide. This matters for
        // MONOCHROME1, where low values are bright.
        runTool("dcmj2pnm", {"+on", path, exported});
        EXPECT_EQ(readWithImageMagick(exported), expected) << photometric;
        EXPECT_EQ(record->GetGraphic(), expected) << "the archive's record follows";
    }
}

TEST_F(DicomSaving, ARefusedOrFailedStoreLeavesTheRecordAsItWasAndAServerTakesTheNextTry)
{
    OrthancServer server;
    addDicomServer(db, server, {{"DOSTORE", true}, {"MAXPIXELDATASIZERGB", 2}});
    openObject(*TestObject{.bits = 24}.make());
    // Remembered so that each refusal can be shown to leave the record with the folder, although
    // the server is chosen as the target on the next line.
    ImageHandler* folder = record->m_handler;
    child<QComboBox>(*editor, "cbImageHandlers").setCurrentIndex(0);
    // Clears the prompts first, so that the text found belongs to this attempt. It also requires
    // that the editor stays open and that the record keeps its handler and its width of 64, even
    // when the document holds a picture 1000 pixels wide.
    const auto isRefused = [&](const QString& text) {
        prompts.clear();
        click(*editor, "btnSave");
        EXPECT_TRUE(prompts.shown(text)) << prompts.texts().join('|').toStdString();
        EXPECT_TRUE(editor->isVisible() && record->m_handler == folder);
        EXPECT_EQ(record->text(tags::Columns), "64");
    };

    // A million pixels at three bytes each are 3 MB, above the limit of 2 MB that the server was
    // added with.
    document().setPicture(plainPicture(Qt::red, {1000, 1000}));
    isRefused("Bilden är för stor: 3MB!\rMax tillåten bildstorlek är 2MB.");
    // Back to a small picture, so that the size limit cannot be what refuses the following
    // attempts.
    document().setPicture(plainPicture(Qt::red));
    // A user limited to DICOM folders is refused a server as target. The flag is taken back after
    // this one attempt.
    context.user.WriteOnlyDicomDir = true;
    isRefused("Välj ett DICOM-dir istället.");
    context.user.WriteOnlyDicomDir = false;
    for (const auto& [tag, text] : {std::pair{tags::SOPClassUID, "TAGgen SOPClassUID får ej vara tom!"},
                                    {tags::PatientID, "Error in Store"}}) {
        // One attribute is emptied at a time and then restored from the record, so each refusal
        // has a single cause. Restoring works only because the refused store left the record's own
        // values alone, and the last save depends on it.
        document().setAttribute(tag, {});
        isRefused(text);
        document().setAttribute(tag, record->text(tag));
    }

    // The same document, with its values restored, is now accepted, which shows that the failed
    // attempts left nothing behind that blocks a later store.
    click(*editor, "btnSave");
    EXPECT_EQ(editor->result(), TBildEditorForm::Saved);
    EXPECT_TRUE(server.get("/instances?expand").contains(TestObject().uid().toUtf8()));
}

TEST_F(DicomSaving, AStoreThatTheServerCannotBeAskedAboutIsNotCalledSavedNorSaidToBeKeptOld)
{
    // Takes stores of one class in one transfer syntax, explicit little endian, and is the
    // counterpart to the Orthanc server that other tests use.
    const StoreServer server(kSecondaryCaptureClass, {"1.2.840.10008.1.2.1"});
    addDicomServer(db, server);
    openObject(*TestObject().make());
    child<QComboBox>(*editor, "cbImageHandlers").setCurrentIndex(0);
    document().setAttribute({0x0010, 0x1010}, "042Y");

    prompts.answer(Answer::No);
    click(*editor, "btnSave");
    // The file did arrive, and still the save may not be called done: the editor stays open and
    // modified, and the audit log has no entry for a save.
    EXPECT_EQ(server.files().size(), 1);
    EXPECT_TRUE(prompts.shown(storeUnconfirmedText() + "\r\r")) << prompts.texts().join('|').toStdString();
    // The outcome is unknown, so neither of the two definite messages may appear: not that the
    // server kept its old copy, and not that the store failed.
    EXPECT_FALSE(prompts.shown(serverKeptItsCopyText()) || prompts.shown("Error in Store"));
    EXPECT_TRUE(editor->isVisible() && document().isModified());
    EXPECT_FALSE(auditLog().join('|').contains("Sparar"));

    // Stored again it is in doubt again; as a new picture it has no earlier copy there, so the store of
    // that is enough.
    prompts.clear();
    prompts.answer(Answer::Yes);
    click(*editor, "btnSave");
    // Counts the prompts instead of only looking for the text. One is the second store under the
    // old UID; two would mean that the store of the new object was doubted as well.
    const auto doubts = std::ranges::count_if(
        prompts.texts(), [](const QString& text) { return text.contains(storeUnconfirmedText()); });
    EXPECT_EQ(doubts, 1) << prompts.texts().join('|').toStdString();
    EXPECT_TRUE(auditLog().join('|').contains("Sparar")) << auditLog().join('|').toStdString();
}

/// Run against a server that keeps the first copy of an instance and against one that replaces it.
class DicomSavingToServer : public DicomSaving, public testing::WithParamInterface<bool> {
public:
    /// The patient's age in each instance that the server holds, by SOP instance UID.
    std::map<QString, QString> agesOnServer() const
    {
        // A query on the IMAGE level names the patient, study and series above it. The UID and the
        // age are left empty, which matches every value and asks for them in the answers, so a
        // copy saved as new in the same series is found along with the first object.
        DicomDataSet request;
        request.SetText(tags::QueryRetrieveLevel, "IMAGE");
        for (const DicomTag tag : {tags::PatientID, tags::StudyInstanceUID, tags::SeriesInstanceUID})
            request.SetText(tag, sent->GetText(tag));
        request.SetText(tags::SOPInstanceUID, {});
        request.SetText(kPatientAge, {});
        std::map<QString, QString> ages;
        for (const auto& answer : DicomClient(server.peer).Find(request))
            ages[answer->GetText(tags::SOPInstanceUID)] = answer->GetText(kPatientAge);
        return ages;
    }

    QStringList saveAndDeleteAfter(const QString& change);

    static constexpr DicomTag kPatientAge{0x0010, 0x1010};
    // The first argument is the title that the server knows as a destination of moves, here the
    // editor's own, so it can give objects back. The second says whether a store under a UID it
    // already has replaces the copy.
    OrthancServer server{"ORVAND", GetParam()};
    // The server's starting copy has the age 041Y, and the tests change it to 042Y, so the age
    // alone tells which version the server holds.
    const DicomDataSetPtr sent = [] {
        auto object = TestObject().make();
        object->SetText(kPatientAge, "041Y");
        return object;
    }();
};

// False stands for a server that keeps its first copy, true for one that replaces it.
INSTANTIATE_TEST_SUITE_P(Overwriting, DicomSavingToServer, testing::Bool());

TEST_P(DicomSavingToServer, AChangeIsSavedOnlyWhenTheServerHoldsItAndOtherwiseCanGoToANewObject)
{
    const bool overwrites = GetParam();
    addDicomServer(db, server, {{"INCLUDEINMOVE", true}});
    // The object is put on the server directly and then opened from there. The record must have a
    // DicomHandler, or the test would be running against the folder.
    server.store(*sent);
    open(record = manager->sources().GetImage(DicomObjectKey::of(*sent)));
    ASSERT_TRUE(record && dynamic_cast<DicomHandler*>(record->m_handler));
    const QString uid = TestObject().uid();
    auto& targets = child<QComboBox>(*editor, "cbImageHandlers");
    targets.setCurrentIndex(targets.findText("Arkivet", Qt::MatchStartsWith));
    document().setAttribute(kPatientAge, "042Y");

    prompts.answer(Answer::No);
    click(*editor, "btnSave");
    // A replacing server holds the new age under the old UID, so the save is complete and no
    // question is asked. The rest of the test is about a server that kept 041Y.
    if (overwrites) {
        EXPECT_EQ(editor->result(), TBildEditorForm::Saved);
        EXPECT_EQ(agesOnServer(), (std::map<QString, QString>{{uid, "042Y"}}));
        EXPECT_FALSE(prompts.shown(serverKeptItsCopyText()));
        return;
    }
    EXPECT_TRUE(prompts.shown(serverKeptItsCopyText() + "\r\r")) << prompts.texts().join('|').toStdString();
    EXPECT_TRUE(editor->isVisible() && document().isModified());
    EXPECT_FALSE(auditLog().join('|').contains("Sparar"));

    // Asked again at the next try, which now goes to a new object; the first keeps what it had.
    prompts.answer(Answer::Yes);
    click(*editor, "btnSave");
    const auto ages = agesOnServer();
    ASSERT_EQ(ages.size(), 2) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(ages.at(uid), "041Y");
    const QString copy = document().dicom()->text(tags::SOPInstanceUID);
    EXPECT_NE(copy, uid);
    // Calling at() with a missing key would throw and hide the comparison. An empty string makes
    // it an ordinary mismatch instead.
    EXPECT_EQ(ages.count(copy) ? ages.at(copy) : QString(), "042Y");
}

/// Another workstation's system register changes the user who has the object open here, as
/// `change` does, and the user tries to save the edit and to delete the object. A server stores and
/// deletes for anybody who asks, so nothing but the editor's own check of the user's row stands in
/// the way. What the user was told.
QStringList DicomSavingToServer::saveAndDeleteAfter(const QString& change)
{
    // The hook has the user's row checked again before the program's own connection writes. Both
    // tests that call this function set it back to nullptr as their last step, so it does not act
    // on writes made after them.
    context.ownConnection.beforeWriting = [this](bool inTransaction) {
        confirmCurrentUser(context, inTransaction);
    };
    // The change is made over a second connection with the same settings, so it reaches the
    // database without passing through the hook on the program's own connection.
    Connection otherWorkstation(database.settings());
    otherWorkstation.open();
    addDicomServer(db, server, {{"INCLUDEINMOVE", true}});
    // Today's, which anybody who may write can delete.
    sent->SetText(tags::StudyDate, QDate::currentDate().toString("yyyyMMdd"));
    server.store(*sent);
    open(record = manager->sources().GetImage(DicomObjectKey::of(*sent)));
    auto& targets = child<QComboBox>(*editor, "cbImageHandlers");
    targets.setCurrentIndex(targets.findText("Arkivet", Qt::MatchStartsWith));
    document().setAttribute(kPatientAge, "042Y");

    // Made only after the object has been opened and edited, so the rights read earlier are out of
    // date when the buttons are clicked.
    otherWorkstation.execute(change, {{"name", userName}});
    // From here on the prompts come only from the save and the delete below, and those texts are
    // what the caller gets, in the order they were shown.
    prompts.clear();
    click(*editor, "btnSave");
    click(*editor, "btnDelete");
    EXPECT_TRUE(editor->isVisible() && document().isModified());
    // The server must still hold the one instance with its old age, whether it replaces copies or
    // not: nothing was stored, nothing deleted and no new object made.
    EXPECT_EQ(agesOnServer(), (std::map<QString, QString>{{TestObject().uid(), "041Y"}}));
    EXPECT_FALSE(auditLog().join('|').contains(QRegularExpression("Sparar|DEL PIC")));
    return prompts.texts();
}

TEST_P(DicomSavingToServer, AUserWhoseWriteRightWasCutElsewhereNeitherStoresNorDeletesAndIsOfferedNeither)
{
    EXPECT_EQ(
        saveAndDeleteAfter("UPDATE USERS SET WRITE_RIGHTS = 'F' WHERE USNAME = :name"),
        QStringList({"Det gick inte att spara bilden!", "Du har inte rättighet att radera den här bilden!"}));
    // The buttons are brought up to date through posted events, so these are delivered before the
    // enabled states are read.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(child<QAction>(*editor, "btnSave").isEnabled() ||
                 child<QAction>(*editor, "btnDelete").isEnabled());
    context.ownConnection.beforeWriting = nullptr;
}

TEST_P(DicomSavingToServer, AUserRemovedElsewhereNeitherStoresNorDeletesAndIsToldSo)
{
    const QString removed = "Användaren finns inte längre i systemregistret. Inget kan sparas; logga ut.";
    // The save gives two texts, the notice that the user is gone and then the failed save. The
    // delete gives the notice alone.
    EXPECT_EQ(saveAndDeleteAfter("DELETE FROM USERS WHERE USNAME = :name"),
              QStringList({removed, "Det gick inte att spara bilden!", removed}));
    context.ownConnection.beforeWriting = nullptr;
}

/// A change that a server keeping its first copy would drop: what the editor does, and whether an
/// object that the server gives back has it.
struct ServerChange {
    // Shown as the trace of a failing check, since the generated test names carry only the entry's
    // index.
    const char* name;
    std::function<void(EditorDocument&)> make;
    std::function<bool(const DicomDataSet&)> isIn;
};

// The suite below picks entries by index and puts the index in the test names, so an entry
// inserted in the middle renames the tests after it. Each isIn must be false for the object as
// first sent, otherwise a server that kept its copy would seem to have taken the change.
const ServerChange kServerChanges[] = {
    {"pixels only",
     [](EditorDocument& document) {
         document.setPicture(plainPicture(Qt::white, {64, 48}));
     },
     [](const DicomDataSet& held) { return held.frame().render().pixelColor(10, 10) == QColor(Qt::white); }},
    {"an added attribute",
     [](EditorDocument& document) {
         document.setAttribute({0x0018, 0x1030}, "Bitewing");
     },
     [](const DicomDataSet& held) {
         return held.GetText({0x0018, 0x1030}) == "Bitewing";
     }},
    {"a cleared attribute",
     [](EditorDocument& document) {
         document.setAttribute({0x0010, 0x1010}, {});
     },
     [](const DicomDataSet& held) {
         return held.GetText({0x0010, 0x1010}).isEmpty();
     }},
    // The measurement lives in a bulk value, which no query answer holds.
    {"annotations only",
     [](EditorDocument& document) {
         document.layer().add(measurementFrom({10, 10}, {40, 10}));
     },
     [](const DicomDataSet& held) { return !held.GetBytes(tags::EncapsulatedDocument).isEmpty(); }},
};

/// Each change against a server that keeps its first copy and one that replaces it.
class DicomChangeOnServer : public DicomSaving, public testing::WithParamInterface<std::tuple<bool, int>> {
public:
    /// The object that the server gives for the UID, by its web interface.
    DicomDataSetPtr held(const QString& uid) const
    {
        // Goes through the server's list for the instance with this UID, then fetches its file by
        // the server's own ID, which is a different value. The web interface is used so that the
        // check does not depend on the queries and moves that the editor relies on. Gives null if
        // no instance has the UID.
        for (const QJsonValue each : QJsonDocument::fromJson(server.get("/instances?expand")).array()) {
            if (each["MainDicomTags"]["SOPInstanceUID"].toString() != uid)
                continue;
            const QString file = scratchFolder() + "/held.dcm";
            replaceFile(file, server.get("/instances/" + each["ID"].toString() + "/file"));
            return DicomDataSet::LoadFromFile(file);
        }
        return nullptr;
    }

    // Declared before the server because members are initialised in the order of declaration and
    // the server's initialiser reads it.
    const bool overwrites = std::get<0>(GetParam());
    const ServerChange& change = kServerChanges[std::get<1>(GetParam())];
    OrthancServer server{"ORVAND", overwrites};
};

// Two kinds of server times four changes give eight tests, with names from Keeping0 to Replacing3.
INSTANTIATE_TEST_SUITE_P(Overwriting, DicomChangeOnServer,
                         testing::Combine(testing::Bool(), testing::Range(0, int(std::size(kServerChanges)))),
                         [](const auto& info) {
                             return (std::get<0>(info.param) ? "Replacing" : "Keeping") +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST_P(DicomChangeOnServer, IsSavedOnlyWhenTheServerGivesItBack)
{
    SCOPED_TRACE(change.name);
    const DicomDataSetPtr sent = TestObject().make();
    // The entry that clears the age needs one to clear. Without it the object would count as
    // changed before anything was saved.
    sent->SetText({0x0010, 0x1010}, "041Y");
    // Values that the editor would otherwise fill in, which would make every save an attribute change.
    for (const auto& [tag, value] : {std::pair{DicomTag{0x0008, 0x0030}, "101500"},
                                     {DicomTag{0x0008, 0x0032}, "101500"},
                                     {DicomTag{0x0008, 0x0064}, "WSD"}})
        sent->SetText(tag, value);
    addDicomServer(db, server, {{"INCLUDEINMOVE", true}});
    server.store(*sent);
    open(record = manager->sources().GetImage(DicomObjectKey::of(*sent)));
    auto& targets = child<QComboBox>(*editor, "cbImageHandlers");
    targets.setCurrentIndex(targets.findText("Arkivet", Qt::MatchStartsWith));
    change.make(document());

    // With No, a change that the server dropped is not moved on to a new object, so the first UID
    // is the only one to look at afterwards.
    prompts.answer(Answer::No);
    click(*editor, "btnSave");
    // Fetched in both cases, because the server has an instance under this UID from the start.
    // Only its contents tell whether the change was taken.
    const DicomDataSetPtr onServer = held(TestObject().uid());
    ASSERT_TRUE(onServer);
    EXPECT_EQ(change.isIn(*onServer), overwrites);
    if (overwrites) {
        EXPECT_EQ(editor->result(), TBildEditorForm::Saved) << prompts.texts().join('|').toStdString();
        return;
    }
    EXPECT_TRUE(prompts.shown(serverKeptItsCopyText() + "\r\r")) << prompts.texts().join('|').toStdString();
    EXPECT_TRUE(editor->isVisible() && document().isModified());
    EXPECT_FALSE(auditLog().join('|').contains("Sparar"));
}

/// A server that answers queries in its own form of the values, but gives nothing back: it knows
/// another title than ours as the destination of moves.
class DicomValuesOnServer : public DicomSaving, public testing::WithParamInterface<bool> {
public:
    // Declared before the server, which is initialised from it.
    const bool overwrites = GetParam();
    OrthancServer server{"ELSEWHERE", overwrites};
};

INSTANTIATE_TEST_SUITE_P(Overwriting, DicomValuesOnServer, testing::Bool());

TEST_P(DicomValuesOnServer, AreConfirmedByWhatTheyMeanAndNotByHowTheServerWritesThem)
{
    // Each as typed, and as the server answers it.
    const std::vector<std::tuple<DicomTag, QString, QString>> values{
        {{0x0008, 0x103E}, "Höger\\ sida", "Höger\\sida"},
        {{0x0008, 0x0050}, " A12", "A12"},
        {{0x0008, 0x1030}, "  Kontroll  ", "Kontroll"},
        {{0x0020, 0x0013}, " 12", "12"},
        {{0x0020, 0x0011}, " 3 ", "3"},
        {{0x0010, 0x0010}, " Doe ^ John ", " Doe ^ John"},
    };
    const DicomDataSetPtr sent = TestObject().make();
    // The object goes both to the server and, through openObject, to the folder. It is opened from
    // the folder, since this server cannot send it back, and is then saved to the server, which
    // already has a copy under the same UID.
    server.store(*sent);
    addDicomServer(db, server, {{"INCLUDEINMOVE", true}});
    openObject(*sent);
    auto& targets = child<QComboBox>(*editor, "cbImageHandlers");
    targets.setCurrentIndex(targets.findText("Arkivet", Qt::MatchStartsWith));
    for (const auto& [tag, typed, answered] : values)
        document().setAttribute(tag, typed);

    prompts.answer(Answer::No);
    click(*editor, "btnSave");
    DicomDataSet request;
    request.SetText(tags::QueryRetrieveLevel, "IMAGE");
    for (const DicomTag tag :
         {tags::PatientID, tags::StudyInstanceUID, tags::SeriesInstanceUID, tags::SOPInstanceUID})
        request.SetText(tag, sent->GetText(tag));
    // Empty values ask the server for these attributes without narrowing the search. None of them
    // is among the four keys set above.
    for (const auto& [tag, typed, answered] : values)
        request.SetText(tag, {});
    const auto answers = DicomClient(server.peer).Find(request);
    ASSERT_EQ(answers.size(), 1u);
    // A replacing server answers in its own form of the typed values; one that kept its copy still
    // answers with the values first sent.
    for (const auto& [tag, typed, answered] : values)
        EXPECT_EQ(answers[0]->GetText(tag), overwrites ? answered : sent->GetText(tag)) << tag.element;
    if (overwrites) {
        EXPECT_EQ(editor->result(), TBildEditorForm::Saved) << prompts.texts().join('|').toStdString();
        return;
    }
    EXPECT_TRUE(prompts.shown(serverKeptItsCopyText() + "\r\r")) << prompts.texts().join('|').toStdString();
    EXPECT_TRUE(editor->isVisible() && document().isModified());
}

TEST_F(DicomSaving, ANewObjectIsStoredWithItsOriginalAndCanBeExported)
{
    // With this setting on, saving a new object also stores the untouched original as an object of
    // its own.
    context.startup.keepOriginalDicom = true;
    const auto object = TestObject().make();
    open(recordOf(storePicture()));
    document().load({.record = std::make_shared<DicomImageData>(nullptr, object),
                     .isNew = true,
                     .OrgImageData = std::make_shared<DicomImageData>(nullptr, originalCopyOf(*object, {}))});
    document().setPicture(plainPicture(Qt::white));
    // The name is chosen without an extension, and the exported file is found with .dcm added. The
    // export comes before the first save, so it works for an object that is not yet in the
    // archive.
    prompts.choose(inbox + "bild");
    click(*editor, "Sparasom1");
    EXPECT_EQ(pixelsByGdcm(inbox + "bild.dcm"), QByteArray(40 * 30, '\xFF'));

    click(*editor, "btnSave");
    EXPECT_EQ(pixelsByGdcm(dicomFolder + "121212-1212/IO_1.2.3.1.1.1.dcm"), QByteArray(40 * 30, '\xFF'));
    // The original lies in a folder whose name has X as its first character, under a UID derived
    // from the object's. It keeps the pixels from before the edit, while the object itself is
    // white.
    EXPECT_EQ(pixelsByGdcm(dicomFolder + "X21212-1212/IO_" + originalCopyUid(TestObject().uid()) + ".dcm"),
              object->GetBytes(tags::PixelData));
}

TEST_F(DicomSaving, OnlyTheStoredDateMakesAPictureTodays)
{
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    context.user.UserhasDeleteDicomDirRights = false;
    openObject(*TestObject().make());
    // The date is changed only in the open document. The stored record keeps its older date, so
    // the user without the delete right is still refused.
    document().setAttribute(tags::StudyDate, today);
    click(*editor, "btnDelete");
    EXPECT_EQ(prompts.lastText(), "Du har inte rättighet att radera den här bilden!");

    // This object has today's date in the archive itself, and the same user may delete it without
    // the right that was missing above.
    openObject(*TestObject{.instance = 2, .date = today}.make());
    // A read-only user is refused even with the delete right and a picture from today, so that
    // limit comes before both.
    EXPECT_FALSE(mayDelete({.userTypeIsReadOnly = true, .UserhasDeleteDicomDirRights = true}, *record));
    prompts.answer(Answer::Yes);
    click(*editor, "btnDelete");
    EXPECT_EQ(editor->result(), TBildEditorForm::Deleted);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(auditLog().last(), "DEL PIC|-1|1.2.3.1.1.2");
}

/// An X-ray object as a capture program would hand it over: its side, orientation and holder told,
/// and for an intra-oral class the jaw.
DicomDataSetPtr toldXRay(const TestObject& made)
{
    const auto object = made.make();
    object->SetText(tags::PatientOrientation, "A\\F");
    // The side is told twice, here as R and below as the modifier Right of the coded region. The
    // two must agree when one of them is changed.
    object->SetText({0x0020, 0x0062}, "R");
    object->SetText({0x0018, 0x1508}, "RIGID");
    object->setCode({0x0008, 0x2218}, {"T-11170", "SRT", "Maxilla"}, {0x0008, 0x2220},
                    DicomCode{"G-A100", "SRT", "Right"});
    return object;
}

TEST_F(DicomSaving, EverySaveUnderEachImageTypePassesAStrictValidatorAndAnXRayIsGrey)
{
    // Each row gives a class, a modality and the expected photometric interpretation. The objects
    // all start in 24-bit colour, so every MONOCHROME2 in the table requires a conversion on
    // saving.
    const std::tuple<const char*, const char*, const char*> types[] = {
        {"1.2.840.10008.5.1.4.1.1.7", "XC", "RGB"},
        {"1.2.840.10008.5.1.4.1.1.77.1.4", "XC", "RGB"},
        {"1.2.840.10008.5.1.4.1.1.1.1", "DX", "MONOCHROME2"},
        {"1.2.840.10008.5.1.4.1.1.1.1.1", "DX", "MONOCHROME2"},
        {"1.2.840.10008.5.1.4.1.1.1.3", "IO", "MONOCHROME2"},
        {"1.2.840.10008.5.1.4.1.1.1.3.1", "IO", "MONOCHROME2"},
        {"1.2.840.10008.5.1.4.1.1.1", "CR", "MONOCHROME2"},
        {"1.2.840.10008.5.1.4.1.1.6.1", "US", "RGB"},
        {"1.2.840.10008.5.1.4.1.1.77.1.1", "ES", "RGB"},
        {"1.2.840.10008.5.1.4.1.1.77.1.2", "GM", "RGB"}};
    int instance = 1;
    for (const auto& [sopClass, modality, photometric] : types) {
        SCOPED_TRACE(sopClass);
        // A new instance number for each row gives each object its own UID and so its own file.
        openObject(
            *toldXRay({.instance = instance++, .modality = modality, .bits = 24, .sopClass = sopClass}));
        // Gives the picture a known scale. An X-ray without one lacks ImagerPixelSpacing, as the
        // test of undescribed X-rays below expects.
        Q_EMIT editor->annotationTools().recalibrated(Calibration::fromKnownLength(100, 8.7));
        const QImage edited = document().picture().mirrored();
        document().setPicture(edited);
        click(*editor, "btnSave");
        ASSERT_EQ(editor->result(), TBildEditorForm::Saved);
        EXPECT_THAT(iodErrors(path), testing::IsEmpty());
        EXPECT_EQ(dumpedAttribute(path, "0028,0004"), photometric);
        // Compared with the edited picture itself for colour classes and with its grey version for
        // X-rays, so the pixels are checked and not only the attribute that describes them.
        EXPECT_EQ(onDisk()->frame().render(),
                  QString(photometric) == "RGB" ? edited : GrayscaleBitmap(edited));
    }
}

TEST_F(DicomSaving, ANewPicturesKeptOriginalIsGreyAndCompleteUnderTheXRayTypeChosenForIt)
{
    context.startup.keepOriginalDicom = true;
    const auto object = toldXRay({.bits = 24, .sopClass = ""});
    object->SetText(tags::PixelSpacing, "0.1\\0.1");
    // Rendered before the object is handed to the document, so the comparison at the end starts
    // from the colours as they were taken.
    const QImage colour = object->frame().render();
    openAsNewPictureOfIntraOralType(object);
    click(*editor, "btnSave");
    ASSERT_EQ(editor->result(), TBildEditorForm::Saved);
    const QString saved = dicomFolder + "121212-1212/IO_1.2.3.1.1.1.dcm";
    const QString original = dicomFolder + "X21212-1212/IO_" + originalCopyUid(TestObject().uid()) + ".dcm";
    // The class chosen in the editor must reach both files, although only the first of them is the
    // document being edited.
    for (const QString& file : {saved, original}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(dumpedAttribute(file, "0008,0016"), "1.2.840.10008.5.1.4.1.1.1.3");
        EXPECT_EQ(dumpedAttribute(file, "0028,0004"), "MONOCHROME2");
        EXPECT_THAT(iodErrors(file), testing::IsEmpty());
    }
    // The original was never edited, so turning it grey is the only difference allowed between it
    // and the first picture.
    EXPECT_EQ(DicomDataSet::LoadFromFile(original)->frame().render(), GrayscaleBitmap(colour));
}

TEST_F(DicomSaving, ANewPictureGivenItsTypeInTheEditorGetsOnlyTheDefaultsForEveryModality)
{
    // The site's way of taking intra-oral X-rays, and its station for every modality.
    int number = 60;
    for (const auto& [tag, name, value, modality] :
         {std::tuple{DicomTag{0x0020, 0x0020}, "PatientOrientation", "A\\F", "IO"},
          {DicomTag{0x0020, 0x0062}, "ImageLaterality", "R", "IO"},
          {DicomTag{0x0018, 0x1508}, "PositionerType", "RIGID", "IO"},
          {tags::StationName, "StationName", "Rum 2", ""}})
        addDefaultAttribute(db, number++, tag, name, value, modality);
    const auto object = TestObject{.modality = "", .bits = 24, .sopClass = ""}.make();
    object->SetText(tags::PixelSpacing, "0.1\\0.1");
    openAsNewPictureOfIntraOralType(object);
    click(*editor, "btnSave");
    ASSERT_EQ(editor->result(), TBildEditorForm::Saved);
    const QString saved = dicomFolder + "121212-1212/IO_1.2.3.1.1.1.dcm";
    EXPECT_EQ(dumpedAttribute(saved, "0008,1010"), "Rum 2");
    // The three values that have defaults for IO are still reported as missing, next to the two
    // sequences that nobody supplied.
    EXPECT_EQ(objectedAttributes(saved),
              (QStringList{"AnatomicRegionSequence", "ImageLaterality", "PatientOrientation",
                           "PositionerType", "PrimaryAnatomicStructureSequence"}));
}

TEST_F(DicomSaving, AnXRayThatNobodyDescribedLacksOnlyWhatAPictureCannotTell)
{
    // String lists are compared in order, so the names must stand as objectedAttributes gives
    // them, which here is alphabetical. No calibration is made in this test, hence
    // ImagerPixelSpacing in both lists.
    const std::pair<const char*, QStringList> cases[] = {
        {"1.2.840.10008.5.1.4.1.1.1.1", {"ImagerPixelSpacing", "PatientOrientation"}},
        {"1.2.840.10008.5.1.4.1.1.1.3",
         {"AnatomicRegionSequence", "ImageLaterality", "ImagerPixelSpacing", "PatientOrientation",
          "PositionerType", "PrimaryAnatomicStructureSequence"}}};
    int instance = 1;
    for (const auto& [sopClass, unknowable] : cases) {
        SCOPED_TRACE(sopClass);
        openObject(*TestObject{.instance = instance++, .bits = 24, .sopClass = sopClass}.make());
        document().setPicture(document().picture().mirrored());
        click(*editor, "btnSave");
        ASSERT_EQ(editor->result(), TBildEditorForm::Saved);
        EXPECT_EQ(objectedAttributes(path), unknowable);
    }
}

TEST_F(DicomSaving, EachClassOfAChainOfSavesAsNewLeavesNothingOfTheOneBeforeForAStrictValidator)
{
    const QString root = "1.2.840.10008.5.1.4.1.1.";
    // What a picture cannot tell and nobody told: the documented gaps of the X-ray classes.
    const QStringList intraOralGaps{"AnatomicRegionSequence", "ImageLaterality", "PatientOrientation",
                                    "PositionerType", "PrimaryAnatomicStructureSequence"};
    // Of the acquisitions, even a told X-ray knows nothing.
    const auto gapsOf = [&](const QString& tail, bool told) {
        // Tested with its dot, so that it takes 12.1 and 12.2 but not 1.2, which is handled
        // further down. This and the next case come before the check of told, because their gaps
        // are the same either way.
        if (tail.startsWith("12."))
            return QStringList{"RadiationSetting"};
        if (tail == "20")
            return QStringList{"Error - A value is required for value 3 in NM Images - attribute <ImageType>",
                               "Error - A value is required for value 4 in NM Images - attribute <ImageType>",
                               "FrameIncrementPointer", "NumberOfDetectors", "NumberOfEnergyWindows"};
        if (told)
            return QStringList{};
        // The prefixes also take the longer classes, so 1.3 covers 1.3.1 and the last line's 1.1
        // covers 1.1.1. The plain tail 1 matches none of them and has no gaps.
        if (tail.startsWith("1.3"))
            return intraOralGaps;
        if (tail.startsWith("1.2"))
            return QStringList{"AnatomicRegionSequence", "ImageLaterality", "PatientOrientation",
                               "PositionerType", "ViewCodeSequence"};
        return tail.startsWith("1.1") ? QStringList{"PatientOrientation"} : QStringList{};
    };
    // X-rays whose side, holder and jaw were told, and a picture that nobody described; each is saved
    // anew under one class after the other, as the last save left it. Each step names the class and the
    // modality that the saved object has: the one that the class allows, or the one that it had.
    const std::tuple<TestObject, bool, QStringList> chains[] = {
        {{.modality = "XC", .bits = 24, .sopClass = root + "7"},
         true,
         {"1.3 IO", "77.1.4 XC", "7 XC", "7.2 XC", "1 XC"}},
        {{.instance = 2, .modality = "XC", .bits = 24, .sopClass = root + "77.1.4"},
         true,
         {"1.1 DX", "1.3.1 IO", "6.1 IO", "1.1.1 IO", "77.1.1 ES", "1.3 IO", "7.2 IO", "1.1 IO"}},
        {{.instance = 3, .modality = "PX", .bits = 8, .sopClass = root + "7"},
         true,
         {"1.1 PX", "1.3 IO", "1.1 IO"}},
        {{.instance = 4, .modality = "OT", .bits = 24, .sopClass = root + "7"},
         false,
         {"1.1 DX", "77.1.4 XC", "7 XC", "7.2 XC", "1 XC", "1.1.1 DX", "1.3.1 IO", "77.1.2 GM", "1.3 IO",
          "12.1 IO", "1.1 IO"}},
        // The values that angiography and fluoroscopy take as shown are no X-ray class's.
        {{.instance = 5, .modality = "IO", .bits = 8, .sopClass = root + "1.1"},
         true,
         {"12.1 IO", "1.3 IO", "1.1 IO"}},
        {{.instance = 6, .modality = "DX", .bits = 8, .sopClass = root + "1.1"},
         false,
         {"12.2 DX", "1 DX", "1.2 MG", "20 MG", "1.1 MG"}},
    };
    for (const auto& [made, told, steps] : chains) {
        openObject(told ? *toldXRay(made) : *made.make());
        // Done once for each chain, so the scale has to survive all its saves.
        Q_EMIT editor->annotationTools().recalibrated(Calibration::fromKnownLength(100, 8.7));
        // The object is not reopened between steps: each save starts from what the last one left
        // in the editor. In the step "1.3 IO" the part before the space completes the class UID
        // and the part after it is the modality expected in the file.
        for (const QString& step : steps) {
            const QString tail = step.section(' ', 0, 0);
            SCOPED_TRACE((made.sopClass + " > " + root + tail).toStdString());
            const QString file = saveAsNewUnder(root + tail);
            ASSERT_NE(file, path);
            // The class in the file can differ from the one typed, because a class for processing
            // is saved as its counterpart for presentation.
            EXPECT_EQ(dumpedAttribute(file, "0008,0016"), presentationClassOf(root + tail));
            EXPECT_EQ(dumpedAttribute(file, "0008,0060"), step.section(' ', 1));
            EXPECT_EQ(objectedAttributes(file), gapsOf(tail, told));
            // Missing, not given a value that the intra-oral class forbids: "U" or nothing.
            const auto saved = DicomDataSet::LoadFromFile(file);
            if (tail == "20") {
                EXPECT_EQ(saved->GetText(tags::NumberOfFrames), "1");
            }
            if (!told && tail.startsWith("1.3")) {
                EXPECT_FALSE(saved->IsPresent({0x0020, 0x0062}) || saved->IsPresent({0x0018, 0x1508}));
            }
        }
    }
}

TEST_F(DicomSaving, AnXRaysTubeCurrentIsStillShownAfterASave)
{
    const auto object = toldXRay({.modality = "DX", .bits = 8, .sopClass = "1.2.840.10008.5.1.4.1.1.1.1"});
    // A value with a fraction, which the whole-number attribute 0018,1151 cannot hold. Only if it
    // is kept separately can the text shown after reopening still say 7.5.
    object->SetText(tags::XRayTubeCurrentInmA, "7.5");
    openObject(*object);
    Q_EMIT editor->annotationTools().recalibrated(Calibration::fromKnownLength(100, 8.7));
    document().setPicture(document().picture().mirrored());
    click(*editor, "btnSave");
    ASSERT_EQ(editor->result(), TBildEditorForm::Saved);
    reopen();
    EXPECT_THAT(xrayInformation(document()).toStdString(), testing::HasSubstr("\r\nmA: 7.5\r\n"));
    // The X-ray module's own whole number, rounded half to even, beside it.
    EXPECT_EQ(dumpedAttribute(path, "0018,1151"), "8");
    EXPECT_THAT(iodErrors(path), testing::IsEmpty());
}

TEST_F(DicomSaving, APictureIsNotSavedUnderAClassThatHoldsNone)
{
    int instance = 1;
    // An overlay, a presentation state and a withdrawn class.
    for (const char* sopClass :
         {"1.2.840.10008.5.1.4.1.1.8", "1.2.840.10008.5.1.4.1.1.11.1", "1.2.840.10008.5.1.4.1.1.6"}) {
        SCOPED_TRACE(sopClass);
        openObject(*TestObject{.instance = instance++, .bits = 24, .sopClass = sopClass}.make());
        const QByteArray before = readFile(path);
        // An edited picture gives the save pixels to write, which is what these classes cannot
        // take.
        document().setPicture(document().picture().mirrored());
        click(*editor, "btnSave");
        EXPECT_NE(editor->result(), TBildEditorForm::Saved);
        EXPECT_TRUE(prompts.shown("Den valda SOPClassen kan inte innehålla en bild!\r\rVälj en annan "
                                  "SOPClass och försök igen!"));
        // The refusal has to come before anything is written, so the file must be the same byte
        // for byte.
        EXPECT_EQ(readFile(path), before);
    }
}

/// Unlocking asks for the signing right, which another workstation's system register has cut since
/// the log-in read it.
TEST_F(DicomSaving, ASigningRightCutElsewhereUnlocksNothing)
{
    openObject(*TestObject{.bits = 12, .size = {5, 3}}.make());
    // Makes sure that the 12-bit object starts out locked; otherwise the check after the click
    // would prove nothing.
    ASSERT_TRUE(document().isLocked());
    const auto checked = changeUserElsewhere("UPDATE USERS SET READ_RIGHTS = 'F' WHERE USNAME = :name");

    // Yes is ready for any question, so only the check of the right can keep the document locked.
    prompts.answer(Answer::Yes);
    click(*editor, "unlock");
    EXPECT_TRUE(document().isLocked());
    EXPECT_TRUE(prompts.shown("Du saknar rättigheter för att låsa upp en bild för redigering!\r"
                              "Det krävs signeringsrätt för att låsa upp bilder för redigering."))
        << prompts.texts().join('|').toStdString();
    EXPECT_FALSE(auditLog().join('|').contains("UnlockDICOM"));
}

TEST_F(DicomSaving, AnUnlockedXRaySavedAsNewOrExportedPassesAStrictValidator)
{
    // A 12-bit object of the class for processing. After unlocking and saving as new it must have
    // become 8 bits deep, with the class and the intent for presentation.
    const auto object = toldXRay(
        {.modality = "IO", .bits = 12, .size = {32, 24}, .sopClass = "1.2.840.10008.5.1.4.1.1.1.3.1"});
    object->SetText(tags::PixelSpacing, "0.04\\0.04");
    openObject(*object);
    prompts.answer(Answer::Yes);
    click(*editor, "unlock");
    document().setPicture(document().picture().mirrored());
    click(*editor, "btnSaveNew");
    const QString copy = document().dicom()->GetDcmFileName();
    ASSERT_NE(copy, path);
    EXPECT_THAT(iodErrors(copy), testing::IsEmpty());
    EXPECT_EQ(dumpedAttribute(copy, "0008,0068"), "FOR PRESENTATION");
    EXPECT_EQ(dumpedAttribute(copy, "0008,0016"), "1.2.840.10008.5.1.4.1.1.1.3");
    EXPECT_EQ(DicomDataSet::LoadFromFile(copy)->GetIntValue(tags::BitsStored), 8);

    // The export is made from the document that now shows the new object, and its file has to pass
    // the same validator.
    prompts.choose(inbox + "bild");
    click(*editor, "Sparasom1");
    EXPECT_THAT(iodErrors(inbox + "bild.dcm"), testing::IsEmpty());
}

TEST(DicomRights, FollowThePresentationIntent)
{
    // Only the named rights are set in each user and the others keep their defaults, so a result
    // can be traced to these flags.
    const TUlvenorUser folderOnly{.WriteOnlyDicomDir = true};
    const TUlvenorUser presenter{.UserhasDeletePresentation = true, .WriteOnlyPresentation = true};
    // Rewriting by each of the two, and deleting from a server by the second.
    const std::tuple<const char*, bool, bool, bool> cases[] = {{"FOR PROCESSING", false, false, false},
                                                               {"FOR PRESENTATION", false, true, true},
                                                               {"", true, true, true}};
    for (const auto& [intent, first, second, deletes] : cases) {
        // The record is made without a handler and lives only in memory, so the rights are judged
        // from the user and the intent with no archive involved.
        DicomImageData record(nullptr, TestObject().make());
        record.SetDcmValue(tags::PresentationIntentType, intent);
        EXPECT_EQ(mayRewrite(folderOnly, intent), first) << intent;
        EXPECT_EQ(mayRewrite(presenter, intent), second) << intent;
        EXPECT_EQ(mayDelete(presenter, record), deletes) << intent;
        // Being allowed to rewrite an object with no intent does not let the first user delete it:
        // deletion is refused for all three intents.
        EXPECT_FALSE(mayDelete(folderOnly, record)) << intent;
    }
}

} // namespace
} // namespace orvand
