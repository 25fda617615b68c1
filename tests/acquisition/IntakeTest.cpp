/*
 * Follows pictures from their sources (clipboard, files, the import window) through intake into
 * the archive grid, where they are red until stored, and on through quick save to the picture
 * folder and the database. The fixture opens one patient on a real archive and scripts the user:
 * prompts are answered from a queue, and windows are driven by a handler set up before the call
 * that opens them. Most tests add pictures, save or refuse them, and then compare the red items,
 * the files on disk and the stored records, since a picture that fails must stay red with its file
 * intact.
 */
#include "acquisition/clipboard/ClipboardIntake.h"
#include "acquisition/import/FileImport.h"
#include "acquisition/quicksave/QuickSave.h"
#include "archive/Archive.h"
#include "core/settings/Settings.h"
#include "imaging/codecs/PictureFiles.h"
#include "platform/files/Files.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/Widgets.h"
#include "support/records/PictureSite.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

QStringList namesOf(const std::vector<Thumbnail>& items)
{
    QStringList names;
    for (const Thumbnail& item : items)
        names.append(QFileInfo(item.FileName).fileName());
    return names;
}

class IntakeTest : public PictureSite {
protected:
    void SetUp() override { ASSERT_TRUE(archive.updateActivePatient(patient, false)); }

    std::vector<Thumbnail> red() const { return archive.grid().itemsWhere(&Thumbnail::isRed); }
    // Calling value() demands that a thumbnail was made, so this serves only for pictures of the
    // active patient. One for another patient gives an empty result.
    ThumbnailId add(const QString& path) { return intake.createThumbNail2({patient, path}).value(); }

    /// Saves under the first category, after `more` has been done in the window.
    void quickSaveAll(ThumbnailId clicked, const std::function<void(QDialog&)>& more = {})
    {
        // The handler has to exist before quickSave opens its window. It sets the defaults first,
        // then runs `more`, which can therefore override them, and presses OK last.
        const OnNextDialog user([&](QDialog& window) {
            child<QListWidget>(window, "categories").item(0)->setCheckState(Qt::Checked);
            child<QCheckBox>(window, "selectedOnly").setChecked(false);
            if (more)
                more(window);
            click(window, "okButton");
        });
        // A copy is passed, so the argument does not change or dangle when saving alters the
        // grid's own items.
        quickSave(archive, Thumbnail(*archive.grid().find(clicked)));
    }

    void inImportWindow(const std::function<void(QDialog&)>& act)
    {
        // The window reads its folder and sort order from the settings, so both are written before
        // it is created. Order 3 lists names ascending, which the paging test relies on.
        WriteSetting("Miscellaneous", "LastOpenDir", inbox);
        WriteSetting("Miscellaneous", "SortOrder", 3);
        const OnNextDialog user(act);
        FileImport(intake).run();
    }

    ScriptedPrompts prompts;
    // The intake holds on to the archive, so the archive is declared first: members are built from
    // the top down and destroyed in reverse.
    Archive archive{context};
    Intake intake{archive};
};

TEST_F(IntakeTest, EachPasteKeepsItsOwnPicture)
{
    for (const Qt::GlobalColor colour : {Qt::red, Qt::blue}) {
        QGuiApplication::clipboard()->setImage(plainPicture(colour));
        EXPECT_TRUE(addFromClipboard(intake, {patient}));
    }
    QGuiApplication::clipboard()->setText("text");
    EXPECT_FALSE(addFromClipboard(intake, {patient}));
    EXPECT_TRUE(prompts.shown("Klippbordet innehöll inte någon giltig Bitmap!"));

    ASSERT_EQ(red().size(), 2);
    // Each paste needs a file of its own. With a shared one, the blue picture would overwrite the
    // red and both thumbnails would load as blue.
    EXPECT_EQ(LoadGraphicFile(red()[0].FileName).pixelColor(0, 0), Qt::red);
    EXPECT_EQ(LoadGraphicFile(red()[1].FileName).pixelColor(0, 0), Qt::blue);
    EXPECT_FALSE(archive.CanLeavePatient());
}

TEST_F(IntakeTest, ALatePictureWaitsForItsOwnPatient)
{
    // The patient is fixed when the capture starts. The picture arrives after the switch to the
    // new patient, so it gets no thumbnail now, and not even a reload shows it until the first
    // patient is opened again.
    const int started = intake.patientForCapture();
    ASSERT_TRUE(archive.switchToPatient(addPatient("Bo", "Ek")));
    EXPECT_FALSE(intake.createThumbNail2({started, pictureFile("late.bmp")}));
    archive.reloadPictures(true);
    EXPECT_THAT(red(), IsEmpty());

    ASSERT_TRUE(archive.switchToPatient(patient));
    EXPECT_THAT(namesOf(red()), ElementsAre("late.bmp"));
}

TEST_F(IntakeTest, ASeriesStoresAtOnceAndStaysOnAFailedStep)
{
    int steps = 0;
    SeriesStep step{.format = SeriesFormat::Png, .categories = {2, 3}, .onActiveTab = true};
    // Both functions capture by reference: a later change to `step` applies to the next picture,
    // and `steps` counts only the pictures that were stored.
    intake.series() = {[&] { return std::optional(step); }, [&] { ++steps; }};
    ASSERT_TRUE(archive.selectTab(2));

    intake.createThumbNail2({.patient = patient, .path = pictureFile("a.bmp"), .xray = true});
    EXPECT_EQ(stored({patient, 1}).tab, 2);
    // A tab named by the step wins over the active one: tab 2 is still selected and onActiveTab
    // still set, yet b.bmp is stored on tab 1.
    step.tab = 1;
    add(pictureFile("b.bmp"));
    EXPECT_EQ(stored({patient, 2}).tab, 1);
    // A step without categories cannot be stored, so c.bmp stays red, its file stays in the inbox
    // and the count stops at 2.
    step.categories = {};
    intake.createThumbNail2({.patient = patient, .path = pictureFile("c.bmp"), .xray = true});

    EXPECT_EQ(steps, 2);
    EXPECT_THAT(namesOf(archive.grid().items()), ElementsAre("4711_1.PNG", "4711_2.PNG", "c.bmp"));
    EXPECT_THAT(namesOf(red()), ElementsAre("c.bmp"));
    EXPECT_THAT(filesIn(inbox), ElementsAre("b.bmp", "c.bmp"));
}

TEST_F(IntakeTest, AsksForThePictureTypeUntilTheAnswerHoldsForAll)
{
    QStringList asked;
    QStringList dicom;
    intake.dicom() = {[&](const IntakeFile& file) {
                          dicom += QFileInfo(file.path).fileName();
                          return std::nullopt;
                      },
                      [] { return true; },
                      [&](const QString& path) {
                          asked += QFileInfo(path).fileName();
                          // The name is appended before the size is read. The first question, for
                          // a.png, thus gives {true, false}: DICOM, for this picture only. The
                          // second, for b.png, gives {false, true}: a plain picture, and the same
                          // for all that follow, so c.png is not asked about. The file d.dcm goes
                          // to the DICOM handler without a question.
                          return PictureTypeAnswer{asked.size() == 1, asked.size() == 2};
                      }};
    replaceFile(inbox + "d.dcm", "DICM");
    replaceFile(inbox + "f.pdf", "%PDF");
    for (const QString& path :
         {pictureFile("a.png"), pictureFile("b.png"), pictureFile("c.png"), inbox + "d.dcm"})
        intake.createThumbNail2({patient, path});
    // This setting overrides the remembered answer: e.png goes to the DICOM handler unasked, while
    // the PDF still becomes an ordinary red item.
    context.startup.useOnlyDicom = true;
    for (const QString& path : {pictureFile("e.png"), inbox + "f.pdf"})
        intake.createThumbNail2({patient, path});

    EXPECT_THAT(asked, ElementsAre("a.png", "b.png"));
    EXPECT_THAT(dicom, ElementsAre("a.png", "d.dcm", "e.png"));
    EXPECT_THAT(namesOf(red()), ElementsAre("b.png", "c.png", "f.pdf"));
}

TEST_F(IntakeTest, QuickSaveStoresRedPicturesAndDocuments)
{
    ASSERT_TRUE(archive.selectTab(1));
    const ThumbnailId first = add(pictureFile("photo.JPG"));
    add(pictureFile("scan.bmp"));
    replaceFile(inbox + "letter.PDF", "%PDF");
    // The chosen file and the Yes are queued first, because addAnyFiles asks for them while it
    // runs.
    prompts.choose(inbox + "letter.PDF");
    prompts.answer(Answer::Yes);
    intake.addAnyFiles();

    quickSaveAll(first, [&](QDialog& window) { typeInto(window, "note", "Före"); });

    EXPECT_THAT(filesIn(pictureFolder),
                testing::IsSupersetOf({"4711_1.jpg", "4711_1.TMB", "4711_2.jpg", "4711_3.pdf"}));
    // A JPEG is stored byte for byte, with only its extension put in lower case, whereas scan.bmp
    // is converted and becomes 4711_2.jpg.
    EXPECT_EQ(readFile(pictureFolder + "4711_1.jpg"), readFile(inbox + "photo.JPG"));
    EXPECT_FALSE(QFile::exists(inbox + "letter.PDF"));
    EXPECT_EQ(stored({patient, 2}).note, "Före");
    // Numbers follow the order of adding, and the grid shows the highest number first.
    EXPECT_THAT(namesOf(archive.grid().items()), ElementsAre("4711_3.pdf", "4711_2.jpg", "4711_1.jpg"));
    EXPECT_EQ(store.catalog().pictures(patient, 1).size(), 3);
    EXPECT_THAT(auditLog(), testing::Contains("Sparat|4711|4711_2.jpg"));
    EXPECT_TRUE(archive.CanLeavePatient());
}

TEST_F(IntakeTest, QuickSaveStoresEveryGoodPictureAndNamesTheOthersInOneMessage)
{
    const ThumbnailId first = add(pictureFile("good.jpg"));
    replaceFile(inbox + "bad.jpg", "no picture");
    // The source is marked for erasing, but that may happen only after a successful save. This
    // file cannot be loaded, so it must still exist afterwards.
    intake.createThumbNail2({.patient = patient, .path = inbox + "bad.jpg", .eraseSource = true});
    add(pictureFile("gone.jpg"));
    // Removed after it was added, so the failure appears only during the save. The picture added
    // next shows that the batch goes on past both failures.
    QFile::remove(inbox + "gone.jpg");
    add(pictureFile("after.jpg"));

    quickSaveAll(first);

    EXPECT_EQ(store.catalog().pictures(patient).size(), 2);
    EXPECT_THAT(namesOf(red()), ElementsAre("bad.jpg", "gone.jpg"));
    EXPECT_TRUE(QFile::exists(inbox + "bad.jpg"));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.shown("Det gick inte att ladda bilden " + inbox + "bad.jpg!"));
    EXPECT_TRUE(prompts.lastText().contains(inbox + "gone.jpg"));
    EXPECT_FALSE(prompts.lastText().contains("after.jpg"));
}

/// Another workstation removes the user: every picture would be refused alike, so the user is told
/// once and the window closes, with every picture still red.
TEST_F(IntakeTest, QuickSaveByAUserRemovedElsewhereIsRefusedOnceForTheWholeBatch)
{
    const ThumbnailId first = add(pictureFile("one.jpg"));
    add(pictureFile("two.jpg"));
    add(pictureFile("three.jpg"));
    const auto checked = changeUserElsewhere("DELETE FROM USERS WHERE USNAME = :name");

    prompts.clear();
    quickSaveAll(first);
    EXPECT_EQ(prompts.texts(),
              QStringList("Användaren finns inte längre i systemregistret. Inget kan sparas; logga ut."));
    EXPECT_EQ(red().size(), 3);
    EXPECT_EQ(db.integer("SELECT COUNT(*) FROM PATBILDER"), 0);
}

TEST_F(IntakeTest, QuickSaveRefilesOnlyMarkedPicturesAndConvertsNoSignedOne)
{
    for (int i = 0; i < 3; ++i)
        storePicture();
    store.SignImages({{patient, 2}});
    archive.PageControl3Change();
    const std::vector<Thumbnail> items = archive.grid().items();
    // The grid lists the newest first, so items 0 and 1 are pictures 3 and 2. Picture 1 is left
    // unmarked and must keep its category and format, while the signed picture 2 may get
    // categories but not a new file type.
    archive.grid().select(items[0].id);
    archive.grid().select(items[1].id, true);

    // Without a new picture the user is asked first, and a No opens no window.
    prompts.answer(Answer::No);
    quickSave(archive, items[0]);
    prompts.answer(Answer::Yes);
    quickSaveAll(items[0].id, [&](QDialog& window) {
        EXPECT_TRUE(child<QAbstractButton>(window, "typePNG").isChecked());
        click(window, "typeTIF");
        child<QListWidget>(window, "categories").item(1)->setCheckState(Qt::Checked);
    });

    EXPECT_THAT(filesIn(pictureFolder), ElementsAre("4711_1.TMB", "4711_1.png", "4711_2.TMB", "4711_2.png",
                                                    "4711_3.TMB", "4711_3.tif"));
    EXPECT_THAT(stored({patient, 1}).categories, ElementsAre(1));
    EXPECT_GE(stored({patient, 2}).categories.size(), 2);
}

TEST_F(IntakeTest, QuickSaveKeepsWhatAnotherWorkstationChangedMeanwhileAndRefusesAClash)
{
    const SavedPicture noted = storePicture(), ticked = storePicture();
    archive.PageControl3Change();
    // Looks the picture up by number on every call and returns a copy, because the thumbnail's id
    // or contents may differ after a save. at(0) throws if the picture is not in the grid.
    const auto shown = [&](const SavedPicture& picture) {
        return archive.grid()
            .itemsWhere([&](const Thumbnail& item) { return item.LopNr == picture.id.number; })
            .at(0);
    };
    archive.grid().select(shown(noted).id);
    archive.grid().select(shown(ticked).id, true);
    Connection other(database.settings());
    other.open();

    prompts.answer(Answer::Yes);
    quickSaveAll(shown(noted).id, [&](QDialog& window) {
        // While the window is open, another workstation writes a note on one picture and files the other
        // under another category.
        other.execute("UPDATE PATBILDER SET ANTECKNING = 'Karies 36' WHERE LOPNR = :number",
                      {{"number", noted.id.number}});
        other.execute("UPDATE PATBILDER SET KATEGORI = 3 WHERE LOPNR = :number",
                      {{"number", ticked.id.number}});
        // Both marked pictures get one more category here. That fits beside the new note, so the
        // first picture ends with both changes, but it clashes with the category just changed on
        // the second, which is refused and keeps only 3.
        child<QListWidget>(window, "categories").item(1)->setCheckState(Qt::Checked);
        // Forgets the question answered with Yes before the window opened, so that the refusal is
        // the single message counted below.
        prompts.clear();
    });

    EXPECT_EQ(stored(noted.id).note, "Karies 36");
    EXPECT_EQ(stored(noted.id).categories.size(), 2);
    EXPECT_THAT(stored(ticked.id).categories, ElementsAre(3));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.shown("Bilden har ändrats från en annan arbetsstation!"));
    EXPECT_TRUE(prompts.lastText().startsWith(shown(ticked).FileName));
}

TEST_F(IntakeTest, AThumbnailFileStandsForThePictureBesideIt)
{
    pictureFile("x.png");
    for (const char* name : {"x.TMB", "alone.tmb"}) {
        replaceFile(inbox + name, "small");
        add(inbox + name);
    }
    // x.TMB lies beside x.png, so the full picture is added in its place. No picture lies beside
    // alone.tmb, so it is added itself.
    EXPECT_THAT(namesOf(red()), ElementsAre("x.png", "alone.tmb"));
}

TEST_F(IntakeTest, TheImportWindowPagesSortsAndAddsEachFileOnce)
{
    for (int number = 10; number < 41; ++number)
        pictureFile(QString("%1.png").arg(number));
    replaceFile(inbox + "empty.jpg", "");
    replaceFile(inbox + "notes.txt", "text");

    inImportWindow([&](QDialog& window) {
        auto& grid = child<ThumbnailGrid>(window, "importGrid");
        // Only the 31 PNG files count; the empty picture and the text file are left out. A page
        // holds 15, so the pages start at 10, 25 and 40, and the third has a single file.
        EXPECT_EQ(child<QLabel>(window, "fileCount").text(), "31");
        click(window, "nextPage");
        click(window, "nextPage");
        EXPECT_THAT(namesOf(grid.items()), ElementsAre("40.png"));
        EXPECT_FALSE(child<QToolButton>(window, "nextPage").isEnabled());
        click(window, "previousPage");
        EXPECT_EQ(namesOf(grid.items()).first(), "25.png");

        // Order 4 is descending and returns to the first page, so items 2 and 0 are 38.png and
        // 40.png. They are added in the order they were ticked.
        child<QComboBox>(window, "sortOrder").setCurrentIndex(4);
        grid.setChecked(grid.items()[2].id, true);
        grid.setChecked(grid.items()[0].id, true);
        click(window, "saveTicked");
        EXPECT_THAT(grid.checked(), IsEmpty());
        // 40.png has already been added, so choosing it again adds nothing and only 10.png is new.
        prompts.chooseMany({inbox + "40.png", inbox + "10.png"});
        click(window, "chooseFiles");
    });

    EXPECT_THAT(namesOf(red()), ElementsAre("38.png", "40.png", "10.png"));
    EXPECT_TRUE(QFile::exists(inbox + "empty.jpg"));
}

TEST_F(IntakeTest, TheImportWindowDeletesNeitherStoredNorUnsavedPictures)
{
    const SavedPicture saved = storePicture();
    add(pictureFile("unsaved.png"));
    pictureFile("spare.PNG");
    replaceFile(inbox + "notes.txt", "text");

    inImportWindow([&](QDialog& window) {
        prompts.answer(Answer::Yes);
        // In the inbox this removes spare.PNG alone: unsaved.png is still red in the archive, and
        // notes.txt is no picture.
        click(window, "deleteAll");
        // The folder is given without its closing separator, and must still be recognised as one
        // of the archive's own. Both ways of deleting are then tried on it.
        prompts.choose(pictureFolder.chopped(1));
        click(window, "chooseFolder");
        click(window, "tickAll");
        click(window, "deleteAll");
        click(window, "deleteTicked");
    });

    EXPECT_THAT(filesIn(inbox), ElementsAre("notes.txt", "unsaved.png"));
    EXPECT_TRUE(QFile::exists(saved.path));
    EXPECT_TRUE(prompts.shown("Du kan inte radera bilder ur Orvands bildkataloger!"));
}

} // namespace
} // namespace orvand
