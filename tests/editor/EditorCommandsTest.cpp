/*
 * Gives commands to an open editor by clicks, keys and dialogs, and checks the picture, its
 * annotations, the stored file and whether a save is needed. Where a test runs several commands,
 * it usually loads the same item again before each, so that none builds on the one before.
 * Questions are answered from a queue, filled in the order in which they will be asked. The last
 * tests bring back the stored original of a plain file or a DICOM object.
 */
#include "annotations/kinds/TKCImage32ObjOnImg.h"
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"
#include "annotations/storage/DrawLayerRows.h"
#include "core/settings/Settings.h"
#include "imaging/dialogs/AdjustmentDialog.h"
#include "imaging/pixels/ImageOperations.h"
#include "platform/files/Files.h"
#include "records/dicom/DicomAttributes.h"
#include "support/editor/EditorFixture.h"
#include "support/editor/Mouse.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

namespace orvand {
namespace {

using EditorCommands = EditorFixture;

// With unequal sides and one marked corner, the place of the red pixel tells the turns apart.
QImage markedInTheCorner()
{
    QImage picture = plainPicture(Qt::black, {40, 30});
    picture.setPixelColor(0, 0, Qt::red);
    return picture;
}

TEST_F(EditorCommands, DirectTransformsChangeThePictureAndNotTheFile)
{
    // The picture is 40 by 30, so a clockwise turn makes it 30 by 40 and takes the corner to (29,
    // 0), and the other turn to (0, 39). Grey is half of red's 255, not the weighted 87 that qGray
    // would give.
    const std::tuple<const char*, QPoint, QColor> cases[] = {{"Mirror", {39, 0}, Qt::red},
                                                             {"Flip", {0, 29}, Qt::red},
                                                             {"OclusalAdjust", {0, 29}, Qt::red},
                                                             {"RotateClockwise", {29, 0}, Qt::red},
                                                             {"RotateCounterClockwise", {0, 39}, Qt::red},
                                                             {"Invert", {0, 0}, Qt::cyan},
                                                             {"Grayscale", {0, 0}, {127, 127, 127}}};
    openPicture(markedInTheCorner());
    for (const auto& [command, point, color] : cases) {
        // Loading again undoes the command before, or the transforms would add up.
        document().load(document().item());
        click(*editor, command);
        EXPECT_EQ(document().picture().pixelColor(point), color) << command;
        EXPECT_TRUE(document().needsSave() && view().isFitted()) << command;
    }
    EXPECT_TRUE(document().ConvertToGrayScale());
    // The commands work on the document's picture, and the file's own pixels stay as they were
    // read.
    EXPECT_EQ(document().file()->GetGraphic(), markedInTheCorner());
}

TKCMeasureMouseSampleObjOnImg measurementBetween(QPoint from, QPoint to)
{
    TKCMeasureMouseSampleObjOnImg measurement;
    measurement.points = QList{from, to};
    return measurement;
}

TEST_F(EditorCommands, AnnotationsStayOnWhatTheyMarkWhenThePixelsMove)
{
    QImage picture = plainPicture(Qt::black, {201, 120});
    // Each painter is a temporary that ends with its statement, because an image can have only one
    // active painter. The squares surround the measurement's ends, (70, 40) and (130, 50), with
    // room for a pixel or two of rounding.
    QPainter(&picture).fillRect(67, 37, 6, 6, Qt::red);
    QPainter(&picture).fillRect(127, 47, 6, 6, Qt::blue);
    TKCImage32ObjOnImg stamp;
    stamp.setPicture(plainPicture(Qt::white, {32, 16}));
    // Places the stamp so that its centre lies on the blue square.
    stamp.bounds100.moveTopLeft({111, 39});
    openPicture(picture);

    // Loads the picture anew, adds both objects, runs the move and then looks up the colours under
    // the objects' new places. Red under the first point and blue under the second show that the
    // objects followed the pixels.
    const auto expectInPlace = [&](const QString& name, const std::function<void()>& move) {
        SCOPED_TRACE(name.toStdString());
        document().load(document().item());
        document().layer().add(measurementBetween({70, 40}, {130, 50}));
        document().layer().add(stamp);
        move();
        const AnnotationList& objects = document().layer().objects();
        const QPolygon& points = dynamic_cast<const PolylineAnnotation&>(objects.at(0)).points;
        const QImage moved = document().picture();
        // A move that did nothing would pass the colour checks, so the point must have changed as
        // well.
        EXPECT_NE(points[0], QPoint(70, 40));
        EXPECT_EQ(moved.pixelColor(points[0]), Qt::red);
        EXPECT_EQ(moved.pixelColor(points[1]), Qt::blue);
        EXPECT_EQ(moved.pixelColor(objects.at(1).bounds({}).center()), Qt::blue);
    };
    // The handler has to exist before the click, which does not return until the dialog has
    // closed.
    const auto applyIn = [&](const char* command, const std::function<void(QDialog&)>& fill) {
        const OnNextDialog dialog([&](QDialog& shown) {
            fill(shown);
            click(shown, "applyButton");
        });
        click(*editor, command);
    };

    for (const char* command :
         {"Mirror", "Flip", "OclusalAdjust", "RotateClockwise", "RotateCounterClockwise"})
        expectInPlace(command, [&] { click(*editor, command); });
    // The trace names these cases in decimal, so a failure at 0x12 is reported as 18.
    for (const int flags : {0x8, 0x12, 0x24, 0x1E})
        expectInPlace(QString::number(flags), [&] {
            // The movement has to be worked out from the size before the operations and from the
            // same flags, or the annotations would go elsewhere than the pixels.
            document().setPicture(ApplyImageOperations(picture, flags),
                                  movementOfImageOperations(picture.size(), flags));
        });
    for (const int degrees : {33, -90})
        expectInPlace("dialog", [&] {
            applyIn("Rotate",
                    [&](QDialog& shown) { child<QSpinBox>(shown, "DegreeEdit").setValue(degrees); });
        });
    expectInPlace("drag", [&] {
        click(*editor, "effectRotate");
        // In a picture of 201 by 120 this point lies straight below the middle, so a pull to the
        // side turns the picture.
        const QPoint pivot = view().transform().viewPixel({100, 80});
        Mouse(view()).drag(pivot, pivot - QPoint(50, 0));
    });
    expectInPlace("resize", [&] {
        // Setting the text from code does not emit textEdited, so the signal is sent by hand to
        // stand for typing.
        applyIn("Resize",
                [](QDialog& shown) { Q_EMIT child<QLineEdit>(shown, "ActHPercEdit").textEdited("200"); });
    });
    EXPECT_TRUE(prompts.lastText().endsWith("måste bilden kalibreras."));
}

TEST_F(EditorCommands, EveryAdjustmentDialogGetsThePictureAndHandsOneBack)
{
    openPicture(markedInTheCorner());
    QSet<QString> titles;
    for (const char* command : {"Filter", "Resize", "Effects", "Histogram", "KontrastLightGamma", "Solarize",
                                "FishEye", "Circle", "Mosaic", "Rotate"}) {
        // The last dialog left a picture of 5 by 6, and the next one expects 40 by 30.
        document().load(document().item());
        const OnNextDialog dialog([&](QDialog& shown) {
            auto& adjustment = dynamic_cast<AdjustmentDialog&>(shown);
            EXPECT_EQ(adjustment.SourceBitmap().size(), QSize(40, 30));
            titles << shown.windowTitle();
            // A commit with false is only a preview and leaves the document unmodified. With true
            // the picture handed over becomes the document's.
            Q_EMIT adjustment.CommitChange(adjustment.SourceBitmap(), false);
            EXPECT_FALSE(document().isModified());
            Q_EMIT adjustment.CommitChange(adjustment.SourceBitmap().copy(0, 0, 5, 6), true);
        });
        click(*editor, command);
        EXPECT_EQ(document().size(), QSize(5, 6)) << command;
        EXPECT_TRUE(document().pictureModified());
    }
    // Ten different titles show that each command opened a dialog of its own.
    EXPECT_EQ(titles.size(), 10);
}

TEST_F(EditorCommands, PixelCommandsWaitUntilADeepObjectIsUnlocked)
{
    // With a picture on the clipboard, only the lock can be what keeps paste disabled.
    QGuiApplication::clipboard()->setImage(markedInTheCorner());
    WriteSetting("BildEditorIO", "DefaultRED", 50);
    open(storedDicom(*TestObject{.bits = 12}.make()));
    // Shortcuts need an active window. Without one F7 would do nothing, and the check on the
    // locked picture would pass for the wrong reason.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    const auto allEnabled = [&](bool on) {
        for (const char* name : {"paste", "Filter", "rotateMenu", "mirrorMenu", "distortionMenu", "Invert"})
            EXPECT_EQ(action(name).isEnabled(), on) << name;
    };
    allEnabled(false);
    QTest::keyClick(&view(), Qt::Key_F7);
    EXPECT_FALSE(document().isModified());

    document().unlock();
    allEnabled(true);
    // The same key that was ignored now applies the saved default, and the black corner gets a red
    // of 50.
    QTest::keyClick(&view(), Qt::Key_F7);
    EXPECT_EQ(document().picture().pixelColor(0, 0), QColor(50, 0, 0));
}

TEST_F(EditorCommands, CopiesTheSelectionAndPastesAWholePicture)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText("text");
    openPicture(markedInTheCorner());
    EXPECT_FALSE(action("paste").isEnabled());

    // The selection reaches to x = 50 in a picture 40 wide. The copy is refused and the text on
    // the clipboard stays.
    document().setSelection(QRect(30, 0, 20, 10));
    click(*editor, "copy");
    EXPECT_EQ(prompts.lastText(), "Du får inte markera ett område utanför bilden!");
    EXPECT_EQ(clipboard.text(), "text");

    document().setSelection(QRect(0, 0, 20, 10));
    click(*editor, "copy");
    // Pasting replaces the whole picture with the 20 by 10 piece instead of laying it on top, and
    // drops the selection.
    click(*editor, "paste");
    EXPECT_EQ(document().picture(), markedInTheCorner().copy(0, 0, 20, 10));
    EXPECT_FALSE(document().selection());
}

TEST_F(EditorCommands, RestoresAFileWhoseOriginalIsOfAnotherType)
{
    open(recordOf(storePicture()));
    prompts.answer(Answer::Yes);
    click(*editor, "restoreOriginal");
    EXPECT_EQ(prompts.lastText(), "Originalfilen saknas!");

    const PictureId id = storePicture(Qt::red, true).id;
    // The current file becomes a blue BMP while the original stays red and of its first type.
    open(recordOf(store.change({.id = id,
                                .filing = {.categories = {1}},
                                .content = {.extension = ".BMP", .pixels = plainPicture(Qt::blue)}})));
    // Gives the document an unsaved change, which restoring has to clear.
    click(*editor, "Invert");
    prompts.answer(Answer::Yes);
    click(*editor, "restoreOriginal");
    EXPECT_EQ(document().picture(), plainPicture(Qt::red));
    EXPECT_EQ(document().file()->loadedfilename, stored(id).path);
    EXPECT_FALSE(document().isModified());

    context.user.userTypeIsReadOnly = true;
    // The right to restore is looked up when a picture opens, so it is opened again after the
    // user's type has changed.
    open(document().item().record);
    EXPECT_FALSE(action("restoreOriginal").isEnabled());
}

TEST_F(EditorCommands, OffersToRemoveAnnotationsThatMayNotFitTheOriginal)
{
    const SavedPicture saved = storePicture(Qt::red, true);
    AnnotationList drawn;
    drawn.add(measurementBetween({1, 1}, {9, 9}));
    // Saved before the picture is opened, so that the editor finds the annotations in the
    // database.
    SaveDrawLayer(context.ownConnection, saved.id.patient, saved.id.number, drawn);
    open(recordOf(saved));
    // No comes first because it leaves the annotations in place for the second round to remove.
    for (const Answer remove : {Answer::No, Answer::Yes}) {
        // The first answer allows the restore, the second decides about the annotations. Only
        // removing them leaves something to save.
        prompts.answer(Answer::Yes);
        prompts.answer(remove);
        click(*editor, "restoreOriginal");
        EXPECT_EQ(document().layer().objects().isEmpty(), remove == Answer::Yes);
        EXPECT_EQ(document().needsSave(), remove == Answer::Yes);
    }
}

TEST_F(EditorCommands, ShowsADicomOriginalUnderThePicturesOwnIdentity)
{
    // The state of the command is brought up to date as the menu opens, so the signal is sent
    // without showing the menu.
    const auto openFileMenu = [&] { Q_EMIT action("fileMenu").menu()->aboutToShow(); };
    open(storedDicom(*TestObject{.instance = 2}.make()));
    openFileMenu();
    EXPECT_FALSE(action("restoreOriginal").isEnabled());

    const TestObject edited{.bits = 24};
    // The copy carries other pixels than the edited object, which tells the two apart after the
    // restore.
    const DicomRecord original = storedDicom(*originalCopyOf(*edited.make(), markedInTheCorner()));
    const DicomRecord record = storedDicom(*edited.make());
    open(record);
    openFileMenu();
    prompts.answer(Answer::Yes);
    click(*editor, "restoreOriginal");

    EXPECT_EQ(document().picture(), markedInTheCorner());
    // Unlike a plain file, a DICOM object is only shown with the old pixels and has to be saved.
    // Until then the record keeps its edited picture, and the document its own instance and
    // patient.
    EXPECT_TRUE(document().needsSave());
    EXPECT_EQ(document().dicom(), record.get());
    EXPECT_EQ(document().object()->GetText(tags::SOPInstanceUID), edited.uid());
    EXPECT_EQ(document().object()->GetText(tags::PatientID), edited.patientId);
    EXPECT_EQ(record->GetGraphic(), edited.picture());
    // The restore is logged when it is done, before any save.
    EXPECT_TRUE(auditLog().last().startsWith("Återställe|"));
}

} // namespace
} // namespace orvand
