// Two workstations on one database, each with the editor open on the same picture.
#include "annotations/storage/DrawLayerRows.h"
#include "support/editor/EditorFixture.h"
#include "support/editor/PanelActions.h"

#include <QPlainTextEdit>

#include <gmock/gmock.h>

namespace orvand {
namespace {

// The fixture's editor is the first workstation. The second has its own connections, context,
// manager and editor, so the two meet in the database and the picture's file.
class TwoEditors : public EditorFixture {
public:
    TwoEditors()
    {
        otherDb.open();
        other.user = context.user;
        openPicture(plainPicture(Qt::gray, {80, 60}));
        // Set before openOther, which finds the stored picture by it.
        picture = {document().file()->patientnr, document().file()->lopnr};
        openOther();
    }
    ~TwoEditors() override
    {
        // Ends the second editor while its manager and connections are still alive.
        if (otherEditor)
            otherEditor->done(TBildEditorForm::Closed);
    }

    void openOther()
    {
        if (otherEditor)
            otherEditor->done(TBildEditorForm::Closed);
        // A new editor reads the picture as it is stored now, so calling this again gives the
        // second workstation a fresh start.
        otherEditor = std::make_unique<TBildEditorForm3>(*otherManager);
        otherEditor->SetImage(recordOf({picture, stored(picture).path}));
        otherEditor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(otherEditor.get()));
    }

    // Counts what is stored, not what either editor shows.
    int annotations(PictureId id) { return int(LoadDrawLayer(db, id.patient, id.number).objects.size()); }

    /// What the first workstation's refused save must not have touched.
    QStringList rows()
    {
        QStringList state;
        // Each row is turned whole into one text, so a change in any column shows. Sorting makes
        // two readings comparable.
        for (const char* table : {"PATBILDER", "PATBILDEREXTRA", "PATBILDERDRAWLAYER"})
            state += db.texts(QString("SELECT CAST(T AS TEXT) FROM %1 T ORDER BY 1").arg(table));
        return state;
    }

    void expectRefusedAndOpen(const QString& reason)
    {
        EXPECT_TRUE(prompts.shown(reason)) << prompts.texts().join('\n').toStdString();
        EXPECT_TRUE(editor->isVisible());
        // Still needing a save is the sign that the refused work was neither stored nor dropped.
        EXPECT_TRUE(document().needsSave()) << "the user's work is still there";
    }

    /// "Spara" is refused for `reason`, stores nothing, and keeps the work, which the user does not want
    /// replaced by the stored picture.
    void expectSaveRefused(const QString& reason)
    {
        const QStringList before = rows();
        // No to loading the stored picture, which would replace the work.
        prompts.answer(Answer::No);
        click(*editor, "btnSave");
        expectRefusedAndOpen(reason);
        EXPECT_EQ(rows(), before);
    }

    Connection otherHost{database.settings(), Connection::Mode::Standing};
    Connection otherDb{database.settings()};
    // Refers to the two connections above, and the manager and editor below build on it. Members
    // are destroyed in reverse order, so this order of declaration must stay.
    ModuleContext other{otherHost, otherDb};
    const std::shared_ptr<TDicomImageManager> otherManager = std::make_shared<TDicomImageManager>(other);
    std::unique_ptr<TBildEditorForm3> otherEditor;
    PictureId picture{};
};

TEST_F(TwoEditors, TheLaterOfTwoDrawingsIsRefusedAndCanBeSavedAsANewPictureOrGivenUpForTheStoredOne)
{
    otherEditor->document().layer().add(measurementFrom({5, 5}, {40, 5}));
    click(*otherEditor, "btnSave");
    ASSERT_EQ(otherEditor->result(), TBildEditorForm::Saved);

    document().layer().add(measurementFrom({5, 20}, {40, 20}));
    document().layer().add(measurementFrom({5, 30}, {40, 30}));
    expectSaveRefused("Bilden har ändrats från en annan arbetsstation!");
    EXPECT_EQ(annotations(picture), 1) << "the other's measurement stays";

    click(*editor, "btnSaveNew");
    // Saving as new turns the document over to the new picture; its number is read from there. The
    // copy has this editor's two measurements, and the original keeps the other's one.
    const PictureId copy{document().file()->patientnr, document().file()->lopnr};
    ASSERT_NE(copy, picture);
    EXPECT_EQ(annotations(copy), 2);
    EXPECT_EQ(annotations(picture), 1);

    open(recordOf({picture, stored(picture).path}));
    openOther();
    otherEditor->document().layer().add(measurementFrom({5, 50}, {40, 50}));
    click(*otherEditor, "btnSave");
    document().layer().add(measurementFrom({5, 40}, {40, 40}));
    // Yes, unlike in expectSaveRefused: the document is loaded again as stored, with the first
    // measurement and the one the other editor just added, and has nothing left to save.
    prompts.answer(Answer::Yes);
    click(*editor, "btnSave");
    EXPECT_TRUE(prompts.shown("Vill du läsa in bilden som den är sparad nu?"));
    EXPECT_EQ(document().layer().objects().size(), 2) << "the stored state, without the refused edit";
    EXPECT_FALSE(document().isModified());
}

TEST_F(TwoEditors, CategoriesAndTabsOfAnotherWorkstationAreKeptOrTheSaveIsRefused)
{
    tickCategory(*otherEditor, 1);
    click(*otherEditor, "btnSave");
    tickCategory(*editor, 2);
    prompts.answer(Answer::No);
    click(*editor, "btnSave");
    expectRefusedAndOpen("Där har ändrats: kategorierna.");
    // Rows in the list count from 0 and categories from 1, so the other's tick on row 1 is
    // category 2, beside category 1 that the picture had. Row 2 would have added 3, which was
    // refused.
    EXPECT_EQ(stored(picture).categories, (QList<int>{1, 2}));

    // "Flytta till fliken" from the other workstation, while this editor is open from before.
    open(recordOf({picture, stored(picture).path}));
    // The tab changes behind an open editor that itself changes the note alone. The save must go
    // through and write the note without putting the former tab back.
    PictureStore(other).moveToTab({picture}, 3);
    child<QPlainTextEdit>(*editor, "note").setPlainText("Karies 36");
    click(*editor, "btnSave");
    ASSERT_EQ(editor->result(), TBildEditorForm::Saved);
    EXPECT_EQ(stored(picture).tab, 3);
    EXPECT_EQ(stored(picture).note, "Karies 36");
    EXPECT_EQ(document().file()->bildflik, 3) << "the thumbnail stays on the tab that it was moved to";
}

TEST_F(TwoEditors, ACategoryDeletedMeanwhileIsNotSavedAndTheUserCanChooseAnother)
{
    tickCategory(*editor, 5);
    // Category 6 is the one on row 5, ticked just before.
    otherDb.remove("PATBILDKATEGORI", {{"KATNR", 6}});
    expectSaveRefused("En vald kategori finns inte längre!");

    // Removing the tick is the user's way out; with row 4 ticked instead, the save stores category
    // 5.
    child<QListWidget>(*editor, "CLBKategorier").item(5)->setCheckState(Qt::Unchecked);
    tickCategory(*editor, 4);
    click(*editor, "btnSave");
    ASSERT_EQ(editor->result(), TBildEditorForm::Saved);
    EXPECT_EQ(stored(picture).categories, (QList<int>{1, 5}));
}

/// A picture file that another workstation replaces once it has been decoded, before the editor has
/// read anything else of it.
class ReplacedOnceDecoded : public FileImageData {
public:
    QImage GetGraphic(int frame = 0) override
    {
        QImage decoded = FileImageData::GetGraphic(frame);
        // The hook is emptied before it runs, so it runs once however often the picture is
        // decoded. The image was decoded before that and still has the former pixels.
        if (const std::function<void()> replace = std::exchange(afterDecoding, nullptr))
            replace();
        return decoded;
    }

    // Empty again once it has run, which the test uses as proof that the editor decoded the file.
    std::function<void()> afterDecoding;
};

TEST_F(TwoEditors, AFileReplacedWhileTheEditorReadsItCountsAsAChangeAtTheSave)
{
    const auto record = std::make_shared<ReplacedOnceDecoded>();
    record->loadedfilename = stored(picture).path;
    record->patientnr = picture.patient;
    record->lopnr = picture.number;
    record->afterDecoding = [&] {
        // Saves red pixels through the second workstation's context while the first editor is in
        // the middle of opening.
        PictureStore(other).change({.id = picture,
                                    .filing = {.categories = {1}},
                                    .content = {.pixels = plainPicture(Qt::red, {80, 60})}});
    };
    open(record);
    ASSERT_FALSE(record->afterDecoding) << "the editor decoded the file";
    ASSERT_EQ(document().frame(0).pixelColor(0, 0), QColor(Qt::gray)) << "the editor shows the former pixels";

    // The editor must know the file by its state before the decoding. Had it noted the state
    // afterwards, the red picture would pass for its own and be overwritten here.
    document().layer().add(measurementFrom({5, 5}, {40, 5}));
    expectSaveRefused("Bilden har ändrats från en annan arbetsstation!");
}

} // namespace
} // namespace orvand
