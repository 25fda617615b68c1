#include "core/settings/Settings.h"
#include "imaging/dialogs/AdjustmentDialog.h"
#include "platform/files/Files.h"
#include "records/dicom/DicomAttributes.h"
#include "support/editor/EditorFixture.h"

#include <QClipboard>

namespace orvand {
namespace {

using EditorCommands = EditorFixture;

QImage markedInTheCorner()
{
    QImage picture = plainPicture(Qt::black, {40, 30});
    picture.setPixelColor(0, 0, Qt::red);
    return picture;
}

TEST_F(EditorCommands, DirectTransformsChangeThePictureAndNotTheFile)
{
    const std::tuple<const char*, QPoint, QColor> cases[] = {{"Mirror", {39, 0}, Qt::red},
                                                             {"Flip", {0, 29}, Qt::red},
                                                             {"OclusalAdjust", {0, 29}, Qt::red},
                                                             {"RotateClockwise", {29, 0}, Qt::red},
                                                             {"RotateCounterClockwise", {0, 39}, Qt::red},
                                                             {"Invert", {0, 0}, Qt::cyan},
                                                             {"Grayscale", {0, 0}, {127, 127, 127}}};
    openPicture(markedInTheCorner());
    for (const auto& [command, point, color] : cases) {
        document().load(document().item());
        click(*editor, command);
        EXPECT_EQ(document().picture().pixelColor(point), color) << command;
        EXPECT_TRUE(document().needsSave() && view().isFitted()) << command;
    }
    EXPECT_TRUE(document().ConvertToGrayScale());
    EXPECT_EQ(document().file()->GetGraphic(), markedInTheCorner());
}

TEST_F(EditorCommands, EveryAdjustmentDialogGetsThePictureAndHandsOneBack)
{
    openPicture(markedInTheCorner());
    QSet<QString> titles;
    for (const char* command : {"Filter", "Resize", "Effects", "Histogram", "KontrastLightGamma", "Solarize",
                                "FishEye", "Circle", "Mosaic", "Rotate"}) {
        document().load(document().item());
        const OnNextDialog dialog([&](QDialog& shown) {
            auto& adjustment = dynamic_cast<AdjustmentDialog&>(shown);
            EXPECT_EQ(adjustment.SourceBitmap().size(), QSize(40, 30));
            titles << shown.windowTitle();
            Q_EMIT adjustment.CommitChange(adjustment.SourceBitmap(), false);
            EXPECT_FALSE(document().isModified());
            Q_EMIT adjustment.CommitChange(adjustment.SourceBitmap().copy(0, 0, 5, 6), true);
        });
        click(*editor, command);
        EXPECT_EQ(document().size(), QSize(5, 6)) << command;
        EXPECT_TRUE(document().pictureModified());
    }
    EXPECT_EQ(titles.size(), 10);
}

TEST_F(EditorCommands, PixelCommandsWaitUntilADeepObjectIsUnlocked)
{
    QGuiApplication::clipboard()->setImage(markedInTheCorner());
    WriteSetting("BildEditorIO", "DefaultRED", 50);
    open(storedDicom(*TestObject{.bits = 12}.make()));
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
    QTest::keyClick(&view(), Qt::Key_F7);
    EXPECT_EQ(document().picture().pixelColor(0, 0), QColor(50, 0, 0));
}

TEST_F(EditorCommands, CopiesTheSelectionAndPastesAWholePicture)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText("text");
    openPicture(markedInTheCorner());
    EXPECT_FALSE(action("paste").isEnabled());

    document().setSelection(QRect(30, 0, 20, 10));
    click(*editor, "copy");
    EXPECT_EQ(prompts.lastText(), "Du får inte markera ett område utanför bilden!");
    EXPECT_EQ(clipboard.text(), "text");

    document().setSelection(QRect(0, 0, 20, 10));
    click(*editor, "copy");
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
    open(recordOf(store.change({.id = id,
                                .filing = {.categories = {1}},
                                .content = {.extension = ".BMP", .pixels = plainPicture(Qt::blue)}})));
    click(*editor, "Invert");
    prompts.answer(Answer::Yes);
    click(*editor, "restoreOriginal");
    EXPECT_EQ(document().picture(), plainPicture(Qt::red));
    EXPECT_EQ(document().file()->loadedfilename, stored(id).path);
    EXPECT_FALSE(document().isModified());

    context.user.userTypeIsReadOnly = true;
    open(document().item().record);
    EXPECT_FALSE(action("restoreOriginal").isEnabled());
}

TEST_F(EditorCommands, ShowsADicomOriginalUnderThePicturesOwnIdentity)
{
    const auto openFileMenu = [&] { Q_EMIT action("fileMenu").menu()->aboutToShow(); };
    open(storedDicom(*TestObject{.instance = 2}.make()));
    openFileMenu();
    EXPECT_FALSE(action("restoreOriginal").isEnabled());

    const TestObject edited{.bits = 24};
    const DicomRecord original = storedDicom(*originalCopyOf(*edited.make(), markedInTheCorner()));
    const DicomRecord record = storedDicom(*edited.make());
    open(record);
    openFileMenu();
    prompts.answer(Answer::Yes);
    click(*editor, "restoreOriginal");

    EXPECT_EQ(document().picture(), markedInTheCorner());
    EXPECT_TRUE(document().needsSave());
    EXPECT_EQ(document().dicom(), record.get());
    EXPECT_EQ(document().object()->GetText(tags::SOPInstanceUID), edited.uid());
    EXPECT_EQ(document().object()->GetText(tags::PatientID), edited.patientId);
    EXPECT_EQ(record->GetGraphic(), edited.picture());
    EXPECT_TRUE(auditLog().last().startsWith("Återställe|"));
}

} // namespace
} // namespace orvand
