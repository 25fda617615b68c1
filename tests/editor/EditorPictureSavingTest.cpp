/*
 * Saves, exports, prints, signs and scrambles pictures through the editor's own buttons, then
 * checks what reached the disk, the database and the record. A test opens a new, stored or
 * external record, changes the document or the panel, answers the prompts and clicks. Results are
 * read back from outside the editor where possible, through the database, other programs or raw
 * file bytes, so a fault in the editor's own view of things cannot hide. Several tests add a
 * database constraint to make a save fail halfway, and drop it before going on.
 */
#include "annotations/storage/AnnotationTrailer.h"
#include "annotations/storage/DrawLayerRows.h"
#include "editor/commands/ScrambleCommands.h"
#include "imaging/pack/KeptOriginal.h"
#include "platform/files/Files.h"
#include "records/images/PictureExternFileImageData.h"
#include "support/editor/EditorFixture.h"
#include "support/editor/PanelActions.h"
#include "support/imaging/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTabWidget>

namespace orvand {
namespace {

class PictureSaving : public EditorFixture {
public:
    // The locked date outlives a single editor, so it is cleared here, where it happens even after
    // a failed ASSERT. Left set, it would change the date of new pictures in later tests.
    ~PictureSaving() override { lockedDate().reset(); }

    // Number 0 stands for a picture not yet filed; saving gives it a real one, such as 1 for the
    // patient's first. The fixed file date is what the stored picture is later expected to carry.
    std::shared_ptr<PictureFileImageData> newRecord(const QString& path) const
    {
        const auto record = recordOf({{patient, 0}, path});
        record->FilDatum = QDate(2024, 5, 6).startOfDay();
        return record;
    }
    // Asks the document's current record each time, so after saving as new it gives the copy's
    // number, not that of the record first opened.
    PictureId id() const { return {document().file()->patientnr, document().file()->lopnr}; }
    AnnotationList storedAnnotations(PictureId id)
    {
        return LoadDrawLayer(db, id.patient, id.number).objects;
    }
};

TEST_F(PictureSaving, ANewXrayIsFiledAsThePanelSaysAndKeepsItsUntouchedOriginal)
{
    const QString source = pictureFile("scan.bmp", Qt::darkGray, {170, 100});
    // The text file shares the scan's base name and must exist before the record is opened. Its
    // resolution and zoom become the calibration, and its kV of 65 is stored without being typed.
    replaceFile(inbox + "scan.xnf",
                "[ImageInformation]\nResolution=300\nZoom=1.5\nkV=65\nManuFacturer=Sensor\n");
    // Read now because saving empties the inbox, and the kept original must match these bytes
    // rather than the blue picture set below.
    const QByteArray original = readFile(source);
    const auto record = newRecord(source);
    record->FromXRay = true;
    open(record);
    EXPECT_EQ(document().layer().calibration(), (Calibration{300, 1.5}));
    EXPECT_FALSE(document().isModified());

    document().setPicture(plainPicture(Qt::blue, {170, 100}));
    document().layer().add(measurementFrom({10, 50}, {150, 50}));
    // Starts on another tab, so the jump to tab 1 shows that the refused save leads the user to
    // the missing categories.
    child<QTabWidget>(*editor, "tdicomtt").setCurrentIndex(2);
    click(*editor, "btnSave");
    EXPECT_TRUE(prompts.shown("Minst en kategori måste väljas!"));
    EXPECT_EQ(child<QTabWidget>(*editor, "tdicomtt").currentIndex(), 1);

    tickCategory(*editor, 0);
    tickCategory(*editor, 2);
    chooseFileType(*editor, "PNG");
    typeInto(*editor, "ma", "7");
    child<QPlainTextEdit>(*editor, "note").setPlainText("Karies 36");
    child<QComboBox>(*editor, "cbBildFlik").setCurrentIndex(3);
    click(*editor, "btnSave");

    ASSERT_EQ(editor->result(), TBildEditorForm::Saved);
    const StoredPicture picture = stored({patient, 1});
    EXPECT_EQ(picture.fileName, "4711_1.PNG");
    EXPECT_EQ(picture.categories, (QList<int>{1, 3}));
    EXPECT_EQ(std::tuple(picture.tab, picture.note, picture.date.date()),
              std::tuple(3, QString("Karies 36"), QDate(2024, 5, 6)));
    EXPECT_EQ(std::tuple(picture.exposure.resolution, picture.exposure.kv, picture.exposure.ma),
              std::tuple(300, 65, 7));
    EXPECT_EQ(readWithImageMagick(picture.path), plainPicture(Qt::blue, {170, 100})) << "nothing burnt in";
    // The thumbnail carries the measurement line, so it must differ clearly from the plain
    // picture, whereas the stored file may not.
    EXPECT_GT(largestDifference(QImage(record->thumbfilename, "JPG"), plainPicture(Qt::blue, {170, 100})),
              60);
    EXPECT_EQ(readKeptOriginal(picture.path).content, original);
    EXPECT_EQ(storedAnnotations(picture.id).size(), 1);
    EXPECT_EQ(filesIn(inbox), QStringList());
    EXPECT_EQ(auditLog().last(), "Sparar|4711|4711_1.PNG");
}

TEST_F(PictureSaving, AFailedSaveCropsNothingAndTheNextCropsOnceWithTheAnnotationsInPlace)
{
    const QImage picture = noisyPicture(80, 60);
    openPicture(picture);
    const QByteArray before = readFile(stored(id()).path);
    document().layer().add(measurementFrom({30, 30}, {50, 30}));
    document().setSelection(QRect(20, 10, 40, 30));

    // NOT VALID skips the rows already there but checks later writes, so the typed MA of 7 makes
    // the database refuse the save. The picture file must then keep its old bytes.
    db.execute("ALTER TABLE PATBILDEREXTRA ADD CONSTRAINT refuse CHECK (MA IS NULL) NOT VALID");
    typeInto(*editor, "ma", "7");
    click(*editor, "btnSave");
    EXPECT_TRUE(prompts.shown("Det gick inte att spara uppgifterna i databasen!"));
    EXPECT_TRUE(editor->isVisible() && document().needsSave());
    EXPECT_EQ(readFile(stored(id()).path), before);

    db.execute("ALTER TABLE PATBILDEREXTRA DROP CONSTRAINT refuse");
    context.startup.warnIfSelection = true;
    prompts.answer(Answer::No);
    // Answering No to the selection warning stops the save before anything is cropped.
    EXPECT_FALSE(editor->SaveImage());
    prompts.answer(Answer::Yes);
    click(*editor, "btnSave");
    // The crop starts at (20, 10), so the line from (30, 30) to (50, 30) moves to (10, 20) and
    // (30, 20). Had the failed save already cropped the document, both would be shifted twice.
    EXPECT_EQ(readWithImageMagick(stored(id()).path), picture.copy(20, 10, 40, 30));
    EXPECT_EQ(dynamic_cast<const PolylineAnnotation&>(storedAnnotations(id()).at(0)).points,
              QPolygon() << QPoint(10, 20) << QPoint(30, 20));
}

TEST_F(PictureSaving, StoredAnnotationsSurviveWhenTheyCannotBeWrittenOrRead)
{
    openPicture(plainPicture(Qt::gray));
    const PictureId picture = id();
    document().layer().add(measurementFrom({1, 1}, {9, 9}));
    click(*editor, "btnSave");

    open(recordOf({picture, stored(picture).path}));
    // CHECK (FALSE) refuses each new or changed row. NOT VALID is needed to add it at all, because
    // the table already holds a row from the first save.
    db.execute("ALTER TABLE PATBILDERDRAWLAYER ADD CONSTRAINT refuse CHECK (FALSE) NOT VALID");
    document().layer().add(measurementFrom({2, 2}, {8, 8}));
    typeInto(*editor, "kv", "70");
    prompts.answer(Answer::Yes);
    click(*editor, "btnSave");
    EXPECT_EQ(prompts.lastText(), "Spara bilden i alla fall?");
    EXPECT_EQ(stored(picture).exposure.kv, 70);
    // The kV goes through although the annotations are refused, and the earlier one is still
    // there: the old row must not be lost when its replacement fails.
    EXPECT_EQ(storedAnnotations(picture).size(), 1);

    // The constraint has to go first, since it would refuse the UPDATE as well.
    db.execute("ALTER TABLE PATBILDERDRAWLAYER DROP CONSTRAINT refuse");
    db.execute("UPDATE PATBILDERDRAWLAYER SET KOMPONENTDATA = 'damaged'");
    open(recordOf({picture, stored(picture).path}));
    EXPECT_TRUE(prompts.shown("Det gick inte att ladda annoteringar!"));
    typeInto(*editor, "kv", "60");
    click(*editor, "btnSave");
    EXPECT_EQ(stored(picture).exposure.kv, 60);
    // Annotations that could not be read must not pass for a picture without any, or this save
    // would delete the damaged row.
    EXPECT_EQ(db.integer("SELECT COUNT(*) FROM PATBILDERDRAWLAYER"), 1);
}

TEST_F(PictureSaving, SavingAsNewLeavesTheFormerPictureAndGoesOnWithTheCopy)
{
    const SavedPicture first = storePicture(Qt::gray);
    const auto record = recordOf(first);
    open(record);
    document().setPicture(plainPicture(Qt::red));
    click(*editor, "btnSaveNew");

    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(document().needsSave());
    EXPECT_EQ(id().number, 2);
    // The document goes on with number 2, but the record handed in by the caller keeps number 1.
    EXPECT_EQ(record->lopnr, 1);
    EXPECT_EQ(readWithImageMagick(first.path), plainPicture(Qt::gray));
    EXPECT_EQ(readWithImageMagick(stored(id()).path), plainPicture(Qt::red));
}

TEST_F(PictureSaving, TheSignatureAndTheCalibrationBelongToOnePicture)
{
    const SavedPicture first = storePicture(), second = storePicture();
    const auto sign = [&] {
        // Set up before the click, because the dialog opens within it and has to be filled in and
        // accepted from there. The helper lasts only for this one signing.
        const OnNextDialog dialog([](QDialog& shown) {
            shown.findChild<QLineEdit*>()->setText(signatureCode);
            shown.accept();
        });
        click(*editor, "Signera1");
    };
    open(recordOf(first));
    typeInto(*editor, "resolution", "300");
    sign();
    EXPECT_TRUE(action("signatureState").text().startsWith("Signerad av: Anna Andersson"));

    // Loads the second picture into the same editor without saving the first. The pending
    // signature and the typed resolution must both be dropped, or they would end up on the wrong
    // patient picture.
    document().load({.record = recordOf(second)});
    EXPECT_EQ(action("signatureState").text(), "(inte signerad)");
    EXPECT_EQ(document().layer().calibration(), std::nullopt);
    EXPECT_EQ(child<QLineEdit>(*editor, "resolution").text(), "");
    sign();
    click(*editor, "btnSave");
    EXPECT_FALSE(stored(first.id).signature);
    EXPECT_TRUE(stored(second.id).signature);

    open(recordOf(second));
    EXPECT_FALSE(action("Signera1").isEnabled());
    EXPECT_FALSE(action("restoreOriginal").isEnabled());
    // Setting the picture from code gets past the disabled actions, so the save itself has to
    // refuse a signed picture.
    document().setPicture(plainPicture(Qt::red));
    click(*editor, "btnSave");
    EXPECT_TRUE(prompts.shown("Bilden är signerad och kan därför inte redigeras!"));
    EXPECT_EQ(readWithImageMagick(second.path), plainPicture(Qt::gray));
}

TEST_F(PictureSaving, APlaceholderGoesNowhere)
{
    const SavedPicture picture = storePicture();
    // The record still points to this path, but with its file gone the editor has only a
    // placeholder to show.
    QFile::remove(picture.path);
    open(recordOf(picture));
    typeInto(*editor, "kv", "70");
    for (const char* name : {"btnSave", "btnSaveNew", "Sparasom1", "Skrivut1", "btnEncrypt", "Signera1"})
        EXPECT_FALSE(action(name).isEnabled()) << name;
    // Called directly, since disabled buttons alone would not stop code from writing the
    // placeholder to the missing file's path.
    EXPECT_FALSE(editor->SaveImage());
    EXPECT_FALSE(QFile::exists(picture.path));
}

TEST_F(PictureSaving, TheLockedDateAndTheProposedTypeHoldForNewPicturesOnly)
{
    // An 8-bit indexed BMP gets PNG proposed, while the colour BMP below stays BMP.
    plainPicture(Qt::gray).convertToFormat(QImage::Format_Indexed8).save(inbox + "grey.bmp");
    open(newRecord(inbox + "grey.bmp"));
    EXPECT_EQ(document().properties().fileType, "PNG");
    child<QDateEdit>(*editor, "date").setDate({2020, 1, 2});
    child<QCheckBox>(*editor, "cbLockDatum").click();

    open(newRecord(pictureFile("colour.bmp")));
    EXPECT_EQ(document().properties().fileType, "BMP");
    // The locked date wins over the record's own file date of 6 May 2024. The stored picture
    // opened next keeps its own date.
    EXPECT_EQ(document().properties().date.date(), QDate(2020, 1, 2));
    open(recordOf(storePicture()));
    EXPECT_EQ(document().properties().date.date(), QDate::currentDate());
}

TEST_F(PictureSaving, AnExternalPictureGetsThePanelsValuesWithoutBeingRewritten)
{
    const auto record = std::make_shared<PictureExternFileImageData>();
    record->loadedfilename = pictureFile("delivered.jpg");
    record->patientnr = patient;
    const QByteArray before = readFile(record->loadedfilename);
    open(record);
    tickCategory(*editor, 1);
    typeInto(*editor, "resolution", "254");
    document().layer().add(measurementFrom({1, 1}, {9, 9}));
    click(*editor, "btnSave");

    // The values go back into the caller's record itself: the category by name, the annotations as
    // a stream. The delivered file keeps its bytes.
    EXPECT_EQ(record->Kategorier, QStringList{store.catalog().categories()[1].name});
    EXPECT_EQ(record->Resolution, 254);
    EXPECT_EQ(LoadObjectsFromStream(record->DrawStream).objects.size(), 1);
    EXPECT_EQ(readFile(record->loadedfilename), before);
}

TEST_F(PictureSaving, ExportingAndPrintingUseACopyAndTheRecordsOwnPatient)
{
    const SavedPicture picture = storePicture();
    open(recordOf(picture));
    const QImage edited = noisyPicture(40, 30);
    document().setPicture(edited);
    document().layer().add(measurementFrom({1, 1}, {30, 20}));

    // The chosen filter decides the format, so its ending is added to the typed name: bild.jpg
    // becomes bild.jpg.png. With the answer No, the export equals the bare picture without the
    // measurement.
    prompts.filterIndex = 3;
    prompts.choose(inbox + "bild.jpg");
    prompts.answer(Answer::No);
    click(*editor, "Sparasom1");
    EXPECT_EQ(prompts.lastText(), "Bilden sparad som " + inbox + "bild.jpg.png.");
    EXPECT_EQ(readWithImageMagick(inbox + "bild.jpg.png"), edited);
    // Choosing the stored picture's own file as the target must leave that file as it was.
    prompts.choose(picture.path);
    click(*editor, "Sparasom1");
    EXPECT_EQ(readWithImageMagick(picture.path), plainPicture(Qt::gray));

    manager->openEditorPrinter = [&](QWidget*) {
        auto printer = std::make_unique<QPrinter>();
        // A name ending in .pdf makes QPrinter write a PDF, which the tools below can search for
        // text and images.
        printer->setOutputFileName(inbox + "page.pdf");
        return printer;
    };
    prompts.answer(Answer::Yes);
    click(*editor, "Skrivut1");
    const QString page = QString::fromUtf8(runTool("pdftotext", {inbox + "page.pdf", "-"}));
    // Only the first two digits of the year are compared, so the test does not depend on the day
    // it runs.
    EXPECT_TRUE(page.contains("Karin Åberg") && page.contains("Bilden tagen: 20")) << page.toStdString();
    EXPECT_TRUE(runTool("pdfimages", {"-list", inbox + "page.pdf"}).contains("image "));
    EXPECT_EQ(document().picture(), edited);
    EXPECT_TRUE(document().needsSave() && document().layer().objects().size() == 1);
}

TEST_F(PictureSaving, ScramblingFollowsTheKeyStreamAndIsUndoneByTheSameNumber)
{
    // The stream of seed 0 begins 0, 8, 220, 51 (padding), 69, 171, 81.
    const QImage black = ScrambleBitmap(plainPicture(Qt::black, {1, 2}), 0);
    // Black is all zeros, so the result shows the stream itself, in the order blue, green, red: 0,
    // 8, 220. A row of 3 bytes is padded to 4, which uses up 51 before the next row takes 69, 171,
    // 81.
    EXPECT_EQ(black.pixel(0, 0), qRgb(220, 8, 0));
    EXPECT_EQ(black.pixel(0, 1), qRgb(81, 171, 69));

    const QImage picture = noisyPicture(3, 2);
    openPicture(picture);
    // The second round types no number, so nothing is unscrambled and the picture must still
    // differ from the first one.
    for (const auto& [button, value] : {std::pair{"btnEncrypt", "17"}, {"btnDecrypt", "x"}}) {
        prompts.type(value);
        click(*editor, button);
        EXPECT_NE(document().picture(), picture);
    }
    EXPECT_EQ(prompts.lastText(), "x är inget giltigt heltal!");
    prompts.type("17");
    click(*editor, "btnDecrypt");
    EXPECT_EQ(document().picture(), picture);
}

} // namespace
} // namespace orvand
