/*
 * Drives the adjustment dialogs as a user would, by typing, clicking and moving sliders, and
 * compares what they commit with a direct call of the matching picture function. The fixture holds
 * one dialog at a time and records its CommitChange signals; opening another replaces the dialog
 * and empties the record. Most tests open a dialog, set it up and then compare preview and result,
 * which presses the apply button and so ends that dialog's use. Answers to prompts are scripted
 * and must be queued before the click that asks for them.
 */
#include "core/settings/Settings.h"
#include "imaging/dialogs/PictureView.h"
#include "imaging/dialogs/TColCtrlForm.h"
#include "imaging/dialogs/TEffectCtrlForm.h"
#include "imaging/dialogs/TFilterCtrlForm.h"
#include "imaging/dialogs/TGreyStretchForm.h"
#include "imaging/dialogs/TResizeCtrlForm.h"
#include "imaging/dialogs/TRotCtrlForm.h"
#include "imaging/dialogs/TSolCtrlForm.h"
#include "imaging/filters/FilterFiles.h"
#include "imaging/pixels/Distortions.h"
#include "imaging/pixels/Geometry.h"
#include "imaging/pixels/Resample.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/Widgets.h"
#include "support/imaging/Pictures.h"
#include "support/platform/Testing.h"

#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace orvand {
namespace {

using Transform = std::function<QImage(const QImage&)>;

class Dialogs : public testing::Test {
protected:
    template <typename Dialog, typename... Arguments>
    void open(Arguments&&... arguments)
    {
        // Assigning destroys the previous dialog, and the record is cleared after that, so nothing
        // from the old one remains. The signal is connected before show, so commits made while
        // showing are recorded too.
        dialog = std::make_unique<Dialog>(std::forward<Arguments>(arguments)...);
        committed.clear();
        QObject::connect(dialog.get(), &AdjustmentDialog::CommitChange,
                         [this](const QImage& result, bool changed) {
                             committed.append({result, changed});
                         });
        dialog->show();
    }

    template <typename Widget>
    Widget& get(const QString& name) const
    {
        return child<Widget>(*dialog, name);
    }

    // Reads the property by name, so labels and edit fields can be asked alike.
    QString text(const QString& name) const { return get<QWidget>(name).property("text").toString(); }
    void press(const QString& name) const { click(*dialog, name); }
    void set(const QString& name, int value) const { get<QWidget>(name).setProperty("value", value); }
    void showPage(int page) const { get<QTabWidget>("pages").setCurrentIndex(page); }

    void confirm(const QString& name, const QString& typed) const
    {
        typeInto(*dialog, name, typed);
        QTest::keyClick(&get<QLineEdit>(name), Qt::Key_Return);
    }

    QImage applied()
    {
        press("applyButton");
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(!committed.isEmpty() && committed.last().second);
        // The expectations above do not stop the test, so an empty record must not reach last().
        return committed.isEmpty() ? QImage() : committed.last().first;
    }

    void expectPreviewAndResult(const Transform& transform)
    {
        const auto& panel = get<TPreviewPanel>("previewPanel");
        EXPECT_FALSE(panel.PreviewImage().isNull());
        // The preview is computed from the part on show, the result from the whole picture, so the
        // transform runs on both. The preview is checked first because applying closes the dialog.
        EXPECT_EQ(panel.PreviewImage(), transform(panel.OriginalImage()));
        EXPECT_EQ(applied(), transform(picture));
    }

    ScriptedPrompts prompts;
    const QImage picture = noisyPicture(400, 200);
    const QString folder = scratchFolder();
    QList<std::pair<QImage, bool>> committed;
    // Declared last and so destroyed first, while the record that its signal writes to and the
    // scripted prompts still exist.
    std::unique_ptr<AdjustmentDialog> dialog;
};

TEST_F(Dialogs, PreviewPanelZoomsAndPansWithinThePicture)
{
    TPreviewPanel panel(TOrientation::ppVertical);
    panel.show();
    auto& view = child<PictureView>(panel, "OriginalImage");
    const QSize room = view.contentsRect().size();
    // Leaves a fifth of the view's width and 9 pixels of height to pan over.
    const QImage large = noisyPicture(room.width() * 6 / 5, room.height() + 9);
    panel.SetSourceBitmap(large);
    panel.MaxiMizePicture();
    EXPECT_EQ(panel.zoomPercent(), 50);
    click(panel, "zoomInButton");
    click(panel, "zoomInButton");
    EXPECT_EQ(panel.OriginalImage(), large.copy(QRect({}, room)));

    const QSignalSpy changes(&panel, &TPreviewPanel::OrgPosChanged);
    QTest::mousePress(&view, Qt::LeftButton, {}, {50, 50});
    QTest::mouseMove(&view, {45, 40});
    QTest::mouseMove(&view, {30, 20});
    EXPECT_EQ(changes.size(), 0);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, {30, 20});
    EXPECT_EQ(changes.size(), 1);
    // The drag went 30 left of nothing but 20 to the left and 30 up; the picture has just 9 rows
    // to spare, so the offset stops at (20, 9).
    EXPECT_EQ(panel.OriginalImage(), large.copy(QRect({20, 9}, room)));

    panel.SetSourceBitmap(greyLevels(1, {77}));
    for (int clicks = 0; clicks < 30; ++clicks)
        click(panel, "zoomInButton");
    // Thirty clicks bring ten more signals, so clicks beyond the largest zoom send none. At that
    // zoom the single pixel fills 35 by 35.
    EXPECT_EQ(changes.size(), 11);
    EXPECT_EQ(panel.OriginalImage(), flatPicture(35, 35, qRgb(77, 77, 77)));
}

TEST_F(Dialogs, OneParameterEffectsPreviewAndApply)
{
    using enum TSolCtrlForm::Effect;
    const std::pair<TSolCtrlForm::Effect, Transform> cases[] = {
        {Solarize, [](const QImage& p) { return SolarizeBitmap(p, 8); }},
        {Twirl, [](const QImage& p) { return TwirlBitmap(p, 8); }},
        {Mosaic, [](const QImage& p) { return MosaicBitmap(p, 8, 8); }},
        {FishEye, [](const QImage& p) { return SpherizeBitmap(p, 1.8); }},
    };
    for (const auto& [effect, transform] : cases) {
        open<TSolCtrlForm>(effect, picture);
        // The same typed 8 means different things: a block of 8 by 8 for Mosaic, but a strength of
        // 1.8 for FishEye.
        confirm("thresholdEdit", "8");
        EXPECT_TRUE(dialog->isVisible()) << "Enter confirms the number, not the dialog";
        expectPreviewAndResult(transform);
    }
    open<TSolCtrlForm>(Mosaic, QImage());
    press("applyButton");
    EXPECT_TRUE(committed.isEmpty()) << "an empty result would wipe the picture";
}

TEST_F(Dialogs, EffectsPreviewAndApply)
{
    open<TEffectCtrlForm>(picture);
    confirm("thresholdEdit", "300");
    EXPECT_EQ(text("thresholdEdit"), "256");
    press("effect1");
    set("thresholdSlider", 10);
    EXPECT_EQ(largestDifference(applied(), picture), 5);

    open<TEffectCtrlForm>(picture);
    press("effect2");
    int value = 0;
    for (const char* name : {"VAmp", "VDelta", "VStart", "HAmp", "HDelta", "HStart"})
        set(name + QString("Slider"), value += 3);
    // Six different values, 3 to 18 in the order of the names above, reveal sliders that are mixed
    // up.
    expectPreviewAndResult([](const QImage& p) { return WaveBitmap(p, {3, 6, 9}, {12, 15, 18}, true); });
}

TEST_F(Dialogs, RotationKeepsItsCentreAndRefusesTextThatIsNoNumber)
{
    open<TRotCtrlForm>(picture);
    press("standardAngle3");
    EXPECT_EQ(get<PictureView>("PreviewImage").picture().size(), QSize(96, 193));
    set("DegreeEdit", 17);
    typeInto(*dialog, "RotXEdit", "x");
    // Drops earlier prompts, so the one found below comes from this attempt to apply.
    prompts.clear();
    press("applyButton");
    EXPECT_TRUE(dialog->isVisible() && committed.isEmpty() && prompts.shown("\"x\""));

    typeInto(*dialog, "RotXEdit", "30");
    prompts.chooseColor(QColor(Qt::red));
    press("ColorButton");
    press("EnlCanv");
    // The centre's y was not touched and is still half the height, 100. The click on EnlCanv
    // switched it off, hence the false.
    EXPECT_EQ(applied(), RotateBitmap(picture, 17, {30, 100}, false, qRgb(255, 0, 0)));
}

TEST_F(Dialogs, ResizeCouplesItsFieldsAndRefusesAnEmptySize)
{
    open<TResizeCtrlForm>(picture);
    const auto afterTyping = [&](const char* name, const char* typed) {
        typeInto(*dialog, name, typed);
        return QStringList{text("ActWidEdit"), text("ActHeiEdit"), text("ActHPercEdit"), text("ActVPercEdit"),
                           text("RatioEdit")}
            .join(' ');
    };
    // The source is 400 by 200. Width 101 at ratio 2 gives 50.5, cut to 50, and both percentages
    // are cut to 25.
    EXPECT_EQ(afterTyping("ActWidEdit", "101"), "101 50 25 25 2");
    // The width stays and the height follows: 101 / 0.5 = 202, which is 101 percent of 200.
    EXPECT_EQ(afterTyping("RatioEdit", "0,50"), "101 202 25 101 0,50");
    EXPECT_EQ(afterTyping("ActVPercEdit", "0"), "0 0 0 0 0,5");
    press("applyButton");
    EXPECT_TRUE(dialog->isVisible() && committed.isEmpty() && prompts.shown("Ogiltig bildstorlek"));

    press("SynchronCheck");
    press("RatioCheckBox");
    // With both couplings off, a field moves just its own partner: 50 percent sets the width to
    // 200 and the height stays 0.
    EXPECT_EQ(afterTyping("ActHPercEdit", "50"), "200 0 50 0 0,5");
    EXPECT_EQ(afterTyping("ActHeiEdit", "30"), "200 30 50 15 0,5");
    EXPECT_EQ(applied(), ResampleBitmap(picture, 200, 30, ResampleKernel::Mitchell));
}

TEST_F(Dialogs, GreyStretchWorksByHandAndByPercentiles)
{
    const QImage grey = greyLevels(4, {50, 110, 200, 200});
    open<TGreyStretchForm>(grey);
    EXPECT_EQ(text("LabelColors"), "3 shades of gray");
    // Lowest, highest, most frequent, median, mean, deviation and excess kurtosis. The median is
    // the lower of the middle two, 110 and 200. The squares of -90, -30, 60 and 60 sum to 16200,
    // and the root of 16200 / 3 is 73.5.
    EXPECT_EQ(text("LabelOriginalStats"), "Statistics:  50 / 200 / 200 / 110 / 140.0 / 73.5 / -1.6");
    auto& chart = get<PictureView>("ImageHistogramOriginal");
    QTest::mouseClick(&chart, Qt::LeftButton, {}, chart.contentsRect().topLeft() + QPoint(60, 9));
    QTest::mouseClick(&chart, Qt::RightButton, {}, chart.contentsRect().topLeft() + QPoint(145, 9));
    for (int clicks = 0; clicks < 3; ++clicks)
        press("zoomInButton");
    EXPECT_TRUE(text("LabelStretchedStats").startsWith("Statistics:  0 / 255"));
    // The clicks set the ends to 60 and 145: 110 becomes (110 - 60) * 255 / 85 = 150, and levels
    // outside go to 0 or 255. Zooming leaves the result alone.
    EXPECT_EQ(levelsOf(applied()), (QList{0, 150, 255, 255}));

    open<TGreyStretchForm>(grey);
    press("mode1");
    set("MaskEditFactor", 0);
    // With factor 0 the levels are shifted down by the lowest, 50, and not stretched.
    EXPECT_EQ(levelsOf(applied()), (QList{0, 60, 150, 150}));

    open<TGreyStretchForm>(flatPicture(2, 2, qRgb(255, 0, 0)));
    EXPECT_EQ(text("LabelColors"), "1 color reduced to 1 shade of gray");
    EXPECT_EQ(applied(), flatPicture(2, 2, qRgb(76, 76, 76)));
}

TEST_F(Dialogs, ColourAppliesOnlyTheShownPageAndItsDefaultsApplyWithoutIt)
{
    setSettingsPaths("User\\", "Machine\\");
    open<TColCtrlForm>(picture, "IO");
    EXPECT_EQ(dialog->windowTitle(), "Färginställningar för IO");
    set("hueSlider", 20);
    set("brightnessSpin", -9);
    set("contrastSpin", 40);
    showPage(2);
    confirm("gammaEdit", "9");
    EXPECT_EQ(text("gammaEdit"), "5");
    confirm("gammaEdit", "0,5");
    press("saveDefaultsButton");
    // Hue, brightness and contrast were changed too, but gamma is the page on show, so it alone is
    // applied.
    expectPreviewAndResult([](const QImage& p) { return GammaBitmap(p, 0.5); });

    EXPECT_EQ(ReadSetting("BildEditorIO", "DefaultGAMMA"), "0.5");
    EXPECT_EQ(ReadSetting("BildEditorIO", "DefaultLUMINANCE"), "-9");
    // The saved defaults combine every page in a fixed order: hue, gamma, contrast, then
    // brightness.
    EXPECT_EQ(ColorSettings::load("IO").doAll(picture),
              BrightnessBitmap(ContrastBitmap(GammaBitmap(ShiftHSLBitmap(picture, 20, 0, 0), 0.5), 40), -9));
    EXPECT_FALSE(ColorSettings::load("PX").doAll(picture));

    open<TColCtrlForm>(picture, "IO");
    press("loadDefaultsButton");
    EXPECT_EQ(get<QSlider>("hueSlider").value(), 20);
    press("resetButton");
    EXPECT_EQ(get<QSlider>("hueSlider").value(), 0);
    press("restoreButton");
    // Restoring hands back the untouched picture marked as unchanged, and the dialog stays usable.
    EXPECT_EQ(committed, (QList{std::pair{picture, false}}));
    showPage(1);
    set("greenSlider", 7);
    expectPreviewAndResult([](const QImage& p) { return OffsetRGBBitmap(p, 0, 7, 0); });
}

TEST_F(Dialogs, FilterStartsWithItsFirstFilterAndTurnsMatrices)
{
    open<TFilterCtrlForm>(picture, QStringList{folder});
    expectPreviewAndResult([](const QImage& p) { return ApplyFilter(p, BuiltInFilters()[0]); });

    open<TFilterCtrlForm>(picture, QStringList{folder});
    get<QListWidget>("builtInFilters").setCurrentRow(19);
    EXPECT_TRUE(get<QWidget>("matrixEditor").isHidden());
    get<QListWidget>("builtInFilters").setCurrentRow(26);
    press("channel1");
    press("direction5");
    press("direction2");
    TGraphicFilter turned = BuiltInFilters()[26];
    // The centre weights become -1 0 1, -2 0 2, -1 0 1; for dy = 0 and dx = 1 that is 1 * (2 - 0)
    // = 2. The rest stays as built in.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx)
            turned.Matrix[matrixIndex(dy, dx)] = dx * (2 - std::abs(dy));
    }
    expectPreviewAndResult([&](const QImage& p) {
        return LinearFilter(p, turned, {.channels = {true, false, true}});
    });
}

TEST_F(Dialogs, FilterEditsSavesListsAndDeletesItsOwnFiles)
{
    open<TFilterCtrlForm>(picture, QStringList{folder});
    press("addButton");
    press("matrixSize1");
    EXPECT_TRUE(get<QLineEdit>("weight8").isVisible() && !get<QLineEdit>("weight7").isVisible());
    typeInto(*dialog, "weight8", "-4");
    // With seven weights to a row, weight 8 is row 1, column 1. Despite the name, the copy goes
    // across the columns to 1 * 7 + 5 = 12, which is then locked, while 36 in row 5 stays 0.
    press("MirrorTopBotCB");
    EXPECT_FALSE(get<QLineEdit>("weight12").isEnabled());
    for (const char* name : {"/own.txt", "/own.flf"}) {
        prompts.choose(folder + name);
        press("saveFilterButton");
    }
    // One complaint for two saves: the txt ending is refused and flf accepted. The folder being
    // empty after the deletion below shows that no txt file was left.
    EXPECT_EQ(prompts.texts(), QStringList{"Felaktig filter fil!"});
    const TGraphicFilter own = LoadLinearFilterFile(folder + "/own.flf");
    EXPECT_EQ((QList{own.Matrix[8], own.Matrix[12], own.Matrix[36]}), (QList{-4, -4, 0}));

    open<TFilterCtrlForm>(picture, QStringList{folder});
    get<QListWidget>("userFilters").setCurrentRow(0);
    prompts.answer(Answer::Yes);
    press("deleteButton");
    EXPECT_EQ(prompts.lastText(), "Radera filtret own.flf");
    EXPECT_TRUE(QDir(folder).isEmpty());
    // Deleting the file does not unload the filter, which can still be applied.
    expectPreviewAndResult([&](const QImage& p) { return ApplyFilter(p, own); });
}

TEST_F(Dialogs, FilterAppliesTheMultiPassFilterThatItPreviews)
{
    open<TFilterCtrlForm>(picture, QStringList{folder});
    showPage(2);
    EXPECT_FALSE(get<QComboBox>("FilterCombo3").isEnabled());
    get<QListWidget>("TwoPass").setCurrentRow(0);
    QTest::keyClick(&get<QComboBox>("Funct1"), Qt::Key_End);
    prompts.choose(folder + "/own.fmf");
    press("saveMultiPassButton");
    TMultiPassFilter own = BuiltInMultiPassFilters()[0];
    own.Modes[0] = CombineMode::Average;
    const Transform transform = [&](const QImage& p) { return ApplyMultiPassFilter(p, own, 2); };
    expectPreviewAndResult(transform);

    // The first folder was not created here; the list must still show the filter from the second.
    open<TFilterCtrlForm>(picture, QStringList{folder + "/other", folder});
    get<QListWidget>("userFilters").setCurrentRow(0);
    expectPreviewAndResult(transform);
}

} // namespace
} // namespace orvand
