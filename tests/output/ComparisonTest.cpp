/*
 * Opens the comparison window and the slide show on file and DICOM items and checks what the
 * viewers display. compare() replaces the previous window and refills views, which the pixel and
 * mouse steps then index, so it has to run before them. The windows are children of owner, where
 * they are looked up by name.
 */
#include "archive/slideshow/Tbildvisning.h"
#include "core/patients/Patient.h"
#include "core/settings/Settings.h"
#include "editor/view/TMagnifierImage.h"
#include "output/OutputCommands.h"
#include "support/core/Widgets.h"
#include "support/editor/Mouse.h"
#include "support/output/OutputSite.h"

#include <QAbstractButton>
#include <QTest>

namespace orvand {
namespace {

class Comparison : public OutputSite {
public:
    QDialog& compare(const OutputItems& items)
    {
        // An older window would be found under the same name. Deleting it also ends the life of
        // any dialog reference or viewer kept from the previous call.
        qDeleteAll(owner.findChildren<QDialog*>());
        JamforBilder(context, items, &owner);
        QDialog& window = child<QDialog>(owner, "frmFotoPreview2");
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        views = window.findChildren<TMagnifierImage*>();
        return window;
    }

    // One channel is enough, because red, green and blue are equal in a grey pixel.
    int greyInTheMiddle(int index) { return qRed(views[index]->grab().toImage().pixel(middle())); }
    QPoint middle() const { return views[0]->rect().center(); }

    QWidget owner;
    QList<TMagnifierImage*> views;
};

TEST_F(Comparison, UpToEightPicturesAreFittedIntoRows)
{
    const OutputItem item = fileItem();
    // Pairs of item count and viewers in the top row, those with y equal to 0. Five items put
    // three there; nine are cut to eight, with four on top.
    for (const auto& [count, firstRow] : {std::pair{3, 3}, {4, 2}, {5, 3}, {9, 4}}) {
        compare(OutputItems(count, item));
        ASSERT_EQ(views.size(), std::min(count, 8));
        EXPECT_EQ(std::ranges::count(views, 0, &QWidget::y), firstRow);
        EXPECT_TRUE(views.last()->isFitted());
        EXPECT_TRUE(views.last()->parentWidget()->rect().contains(views.last()->geometry()));
    }
    EXPECT_TRUE(prompts.texts().isEmpty());

    // The missing file costs one error message and gets no viewer, so index 0 is the ordinary file
    // and index 1 the DICOM object.
    compare({{.path = inbox + "gone.png"}, item, dicomItem()});
    ASSERT_EQ(views.size(), 2);
    EXPECT_EQ(views[0]->FileDate() + ' ' + views[1]->FileDate(), "2024-05-06 20240506");
    EXPECT_EQ(prompts.errors().size(), 1);
}

TEST_F(Comparison, TheCaptionNamesThePatientOnlyWhenAllPicturesAreHers)
{
    OutputItem eriks = fileItem();
    // Counting back from today keeps the age at 9 whenever the test runs; the five extra days keep
    // it clear of the birthday.
    eriks.patient = addPatient("Erik", "Ek", "121212-1212",
                               {{"FODELSEDAG", QDate::currentDate().addYears(-9).addDays(-5)}});
    EXPECT_EQ(compare({eriks, eriks}).windowTitle(), "Jämför bilder   patient: Erik Ek 121212-1212  9 år");
    EXPECT_EQ(compare({eriks, fileItem()}).windowTitle(), "Jämför bilder");

    // With no patient given, the caption falls back on the id in the record, and two different ids
    // leave it without a name.
    const OutputItem stranger{.record = dicomItem({.patientId = "A1"}).record};
    EXPECT_TRUE(compare({stranger}).windowTitle().contains(" A1"));
    EXPECT_EQ(compare({stranger, {.record = dicomItem({.patientId = "B2"}).record}}).windowTitle(),
              "Jämför bilder");
}

TEST_F(Comparison, EachViewZoomsAloneButAllShareTheLenses)
{
    WriteSetting("ImageEditor", "EffectSizeX", -5);
    QDialog& window = compare(OutputItems(2, fileItem(QColor(100, 100, 100))));
    Mouse left(*views[0]);
    Mouse right(*views[1]);
    left.wheel(middle(), 6);
    // 1.1 to the sixth power is about 1.77, a tenth per wheel step, and the right view's factor
    // has not followed.
    EXPECT_NEAR(views[0]->GetFactor() / views[1]->GetFactor(), 1.77, 0.01);

    click(window, "lightness");
    left.moveTo(middle());
    left.wheel(middle(), -2);
    right.moveTo(middle());
    // The wheel was turned over the left view, yet the right one goes from 100 to 120.
    EXPECT_EQ(greyInTheMiddle(1), 120);

    click(window, "gamma");
    left.moveTo(middle());
    left.wheel(middle(), 200);
    // If the surplus of the 200 steps were stored, 60 steps back would still be beyond the limit
    // and the grey would not change.
    const int atTheLimit = greyInTheMiddle(0);
    left.wheel(middle(), -60);
    EXPECT_NE(greyInTheMiddle(0), atTheLimit) << "turns beyond the limit are not counted";

    left.modifiers = Qt::ShiftModifier | Qt::ControlModifier;
    left.moveTo(middle());
    // 255 - 100 = 155: the inversion starts from the picture's own grey, not from the gamma
    // result.
    EXPECT_EQ(greyInTheMiddle(0), 155);
    EXPECT_TRUE(child<QAbstractButton>(window, "invert").isChecked());
    QTest::keyClick(&window, Qt::Key_Escape);
    // Escape takes the lens away first and leaves the window open.
    EXPECT_EQ(greyInTheMiddle(0), 100);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(Comparison, ASlideShowOfAMixedListShowsTheDicomObjects)
{
    ShowSlideShow({{.path = inbox + "gone.png"}}, &owner);
    EXPECT_EQ(prompts.lastText(), "Inga bilder att visa i bildspel!");
    QSize shown;
    const OnNextDialog dialog(
        [&](QDialog& show) { shown = dynamic_cast<Tbildvisning&>(show).picture().size(); });
    ShowSlideShow({fileItem(), dicomItem()}, &owner);
    // The ordinary file comes first in the list, yet the size must be that of the DICOM object.
    EXPECT_EQ(shown, TestObject().size);
}

} // namespace
} // namespace orvand
