/*
 * Checks that the editor's pages and its document follow each other: attribute rows, categories,
 * note, drawing list and line width. Changes are made from either side and read back on the other.
 * The image type dialog is tested on rows put into the database, and the stepping through frames
 * without an editor at all. Modal dialogs hold up the call that opens them, so the code that
 * handles one is set up beforehand.
 */
#include "core/settings/Settings.h"
#include "core/site/FieldCounters.h"
#include "editor/properties/AttributeRows.h"
#include "editor/properties/FramePlayer.h"
#include "editor/properties/TDicomProperty.h"
#include "editor/properties/TfrmChooseSOPClass.h"
#include "editor/tools/AnnotationTools.h"
#include "support/editor/EditorFixture.h"
#include "support/editor/Mouse.h"
#include "support/editor/PanelActions.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace orvand {
namespace {

using AttributePanel = EditorFixture;

TEST_F(AttributePanel, RowsAndCategoriesFollowTheDocumentBothWays)
{
    // One name is now part of the other: vuxen also occurs in Panorama vuxen. A search for bare
    // substrings would tick both, so this shows that the whole name has to match. The names are
    // changed before the editor opens and lists them.
    db.execute(
        "UPDATE PATBILDKATEGORI SET KATEGORI = CASE KATNR WHEN 1 THEN 'vuxen' ELSE 'Panorama vuxen' END "
        "WHERE KATNR <= 2");
    open(storedDicom(*TestObject().make()));
    const QWidget& rows = child<QWidget>(*editor, "sbUserProperties");
    EXPECT_EQ(rows.findChildren<TDicomProperty*>().size(), 9);
    auto& sopClass = child<TDicomProperty>(rows, "0008,0016");
    EXPECT_EQ(sopClass.InputValue(), kSecondaryCaptureClass);
    sopClass.ComboBox()->setCurrentIndex(0);
    // An entry shows a name and a UID with a separator between them, and only the UID goes into
    // the document.
    EXPECT_EQ(document().attribute(tags::SOPClassUID), sopClass.InputValue().section(" -|- ", 1));

    // The comment ticks the category in spite of its capitals and the trailing carriage return,
    // which the row shows as a full line break.
    document().setAttribute(tags::ImageComments, "PANORAMA VUXEN\r");
    const auto& categories = child<QListWidget>(*editor, "CLBKategorier");
    EXPECT_EQ(categories.item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(categories.item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(child<TDicomProperty>(rows, "0020,4000").InputValue(), "PANORAMA VUXEN\r\n");

    child<QTabWidget>(*editor, "tdicomtt").setCurrentIndex(3);
    const QWidget& all = child<QWidget>(*editor, "sbAllProperties");
    EXPECT_EQ(child<TDicomProperty>(all, "0010,0010").InputValue(), "Öberg^Åsa");
    // The pixel data gets a placeholder, as its value is not fetched for the list.
    EXPECT_EQ(child<TDicomProperty>(all, "7FE0,0010").InputValue(),
              "Value not retrieved - rightclick to get");
    // Pairs of hex digits are decoded, 41 being A. A value with other characters, such as a
    // decimal point, comes back unchanged.
    EXPECT_EQ(decodedHexPairs("41\\42\\43"), "ABC");
    EXPECT_EQ(decodedHexPairs("0.1\\0.1"), "0.1\\0.1");

    // A plain picture moves the editor to page 1, but the saved default remains the page chosen
    // before. Only a choice of page is remembered, not this switch.
    document().load({.record = recordOf(storePicture())});
    EXPECT_EQ(child<QTabWidget>(*editor, "tdicomtt").currentIndex(), 1);
    EXPECT_EQ(ReadSetting("DICOMProperyEditor", "DefaultTab"), "3");
    auto& note = child<QPlainTextEdit>(*editor, "note");
    // Of the 60 characters inserted 50 are kept.
    note.insertPlainText(QString(60, 'x'));
    EXPECT_EQ(document().properties().note, QString(50, 'x'));
}

TEST_F(AttributePanel, ThePageRitaDrawsListsAndRestyles)
{
    openPicture(plainPicture(Qt::gray, {400, 300}));
    // The width is chosen first, so the arrow is drawn with it.
    click(*editor, "lineWidth6");
    click(*editor, "arrowTool");
    Mouse mouse(view());
    mouse.click(view().rect().center());
    mouse.click(view().rect().center() + QPoint(60, 0));
    editor->annotationTools().useTool(DrawingTool::Pointer);
    EXPECT_TRUE(child<QToolButton>(*editor, "pointerTool").isChecked());
    ASSERT_EQ(document().layer().objects().size(), 1);
    EXPECT_EQ(document().layer().objects().at(0).LineWidth(), 6);

    // An object added to the layer becomes the selected one, so the next width goes to the
    // measurement and the arrow keeps its 6.
    document().layer().add(measurementFrom({1, 1}, {9, 9}));
    click(*editor, "lineWidth10");
    auto& list = child<QListWidget>(*editor, "ObjectsList");
    EXPECT_EQ(list.item(0)->text(), "Pil");
    list.setCurrentRow(0);
    EXPECT_TRUE(child<QToolButton>(*editor, "lineWidth6").isChecked());
    EXPECT_EQ(document().layer().objects().at(1).LineWidth(), 10);

    db.insert("OBJEKTTMALL", {{"LOPNR", 9}, {"MALLTYP", 1}, {"MALLTEXT", "Rotlängd"}});
    // Accepting gives the text picked from the templates, and cancelling the text that was there
    // before. The bool serves as the dialog's result, 1 for accepted and 0 for rejected.
    for (const bool ok : {true, false}) {
        const OnNextDialog dialog([&](QDialog& shown) {
            auto& text = child<QComboBox>(shown, "userText");
            text.setEditText(text.itemText(0));
            shown.done(ok);
        });
        EXPECT_EQ(editor->annotationTools().OnGetUserTextEvent({TemplateType::Measurement, "", "", "förut"}),
                  ok ? "Rotlängd" : "förut");
    }
}

TEST(Cine, LoopsOrHoldsEachEndWhileItTurns)
{
    using Mode = CineState::Mode;
    // The last frame is 2 and each case starts at 0. Forwards goes on from 2 to 0; Outwards shows
    // an end frame twice before it turns, as in 2, 2, 1.
    const std::pair<Mode, QList<int>> cases[] = {{Mode::Forwards, {1, 2, 0, 1}},
                                                 {Mode::Backwards, {2, 1, 0, 2}},
                                                 {Mode::Outwards, {1, 2, 2, 1, 0, 0, 1, 2}}};
    for (const auto& [mode, frames] : cases) {
        // The state is made anew for each mode, since it remembers its direction between steps.
        CineState cine{mode};
        int frame = 0;
        for (const int expected : frames)
            EXPECT_EQ(frame = cine.step(frame, 2), expected);
    }
}

TEST_F(AttributePanel, AnObjectWithoutASopClassMustBeGivenAnImageType)
{
    // Without an image series there is nothing to choose from, so the call gives no choice and
    // says why.
    EXPECT_FALSE(TfrmChooseSOPClass::choose(context, {}, nullptr));
    EXPECT_TRUE(prompts.shown("Inga bildserier hittades!"));

    const Row sopClass = db.row("SELECT * FROM DICOMSOPCLASSES ORDER BY LOPNR").value();
    const QList<Category> categories = store.catalog().categories();
    // Series 77 is made the standard one, which the rows below belong to.
    SetFieldCounter(db, "BildSerie", "Standard", 77);
    // Gives rows 71 and 72 with ANTAL 4 and 8. Row 72 also gets a second category below.
    for (const int step : {1, 2})
        db.insert("BILDSERIEHUVUDKAT", {{"LOPNR", 70 + step},
                                        {"BILDSERIE", 77},
                                        {"ANTAL", 4 * step},
                                        {"BILDKAT", categories[step].number},
                                        {"INDEXNR", step},
                                        {"MODALITY", "IO"},
                                        {"SOPCLASS", sopClass.text("SOPCLASSNAME")}});
    db.insert("BILDSERIEUNDERKAT", {{"BILDHUVUDKAT", 72}, {"BILDKAT", categories[0].number}});

    const OnNextDialog dialog([&](QDialog& shown) {
        // Neither Cancel nor a search that matches nothing may close the dialog. The name in
        // capitals then finds its type and lets OK through.
        click(shown, "cancelButton");
        typeInto(shown, "search", "100%");
        click(shown, "okButton");
        EXPECT_TRUE(shown.isVisible());
        typeInto(shown, "search", categories[2].name.toUpper());
        click(shown, "okButton");
    });
    const std::optional<ImageTypeChoice> choice = TfrmChooseSOPClass::choose(context, {}, nullptr);
    ASSERT_TRUE(choice);
    // The main category comes before the added one, and the operations are the 8 of row 72.
    EXPECT_EQ(choice->categories, (QStringList{categories[2].name, categories[0].name}));
    EXPECT_EQ(std::tuple(choice->sopClassUid, choice->operations),
              std::tuple(sopClass.text("SOPCLASSUID"), 8));
}

} // namespace
} // namespace orvand
