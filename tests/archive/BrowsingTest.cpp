/*
 * Opens thumbnails in the picture editor and steps from one to the next, checking which pictures
 * are passed and what becomes of unsaved work. The fixture gives the archive a hook that builds
 * the editor, and inEditor() runs a test's steps while that editor is on screen. What was saved in
 * the editor is checked in the archive's grid after it has closed.
 */
#include "support/archive/ArchiveFixture.h"
#include "support/editor/EditorFixture.h"

namespace orvand {
namespace {

class Browsing : public ArchiveFixture {
protected:
    Browsing()
    {
        hideEditorToolWindows();
        // The record is set before the editor is returned, so the archive gets one that already
        // holds its picture.
        archive.hooks().createEditor = [this](std::shared_ptr<UlvImageData> record) {
            auto* editor = new TBildEditorForm3(*manager);
            editor->SetImage(std::move(record));
            return editor;
        };
    }

    // The handler must exist before openThumbnail(), since act runs while that call is still under
    // way. The cast is to a reference, so any other dialog, such as an unexpected message, throws
    // std::bad_cast.
    void inEditor(ThumbnailId id, const std::function<void(TBildEditorForm3&)>& act)
    {
        const OnNextDialog dialog([&](QDialog& shown) { act(dynamic_cast<TBildEditorForm3&>(shown)); });
        archive.openThumbnail(id);
    }

    /// The numbers of the pictures that the editor passes on its way to the end.
    static QList<int> stepsFrom(TBildEditorForm3& editor, const QString& button)
    {
        QList<int> numbers;
        // Ends when the button is disabled. The number is noted after the click, so the picture
        // the walk starts from is not in the list.
        while (child<QWidget>(editor, button).isEnabled()) {
            click(editor, button);
            numbers << editor.document().file()->lopnr;
        }
        return numbers;
    }

    const std::shared_ptr<TDicomImageManager> manager = std::make_shared<TDicomImageManager>(context);
};

TEST_F(Browsing, StepsThroughTheMarkedPicturesOrElseThroughAll)
{
    for (int i = 0; i < 5; ++i)
        storePicture();
    storeVideo();
    ASSERT_TRUE(archive.switchToPatient(patient));
    QList<Thumbnail> pictures;
    // Keeps the grid's order and leaves out the video, which stepping must pass over as well.
    for (const Thumbnail& item : grid.items())
        if (item.isPictureFile())
            pictures << item;

    // Passing true adds to the marks, so three pictures are marked in the end. The call without it
    // further down replaces them all by one.
    for (const int i : {0, 2, 4})
        grid.select(pictures[i].id, true);
    inEditor(pictures[2].id, [&](TBildEditorForm3& editor) {
        // From the middle mark there is one more ahead. The way back then starts at that last one,
        // so it passes two.
        EXPECT_EQ(stepsFrom(editor, "btnNext"), QList{pictures[4].LopNr});
        EXPECT_EQ(child<QLabel>(editor, "NextImage").text(), "(ingen)");
        EXPECT_FALSE(child<QLabel>(editor, "PrevImage").pixmap().isNull());
        EXPECT_EQ(stepsFrom(editor, "btnPrev"), (QList{pictures[2].LopNr, pictures[0].LopNr}));
    });

    // A single mark is no choice to step through, so all five pictures count: from index 3 there
    // is one step forward, and then four back from the last.
    grid.select(pictures[3].id);
    inEditor(pictures[3].id, [&](TBildEditorForm3& editor) {
        EXPECT_FALSE(child<QCheckBox>(editor, "markedOnly").isChecked());
        EXPECT_EQ(stepsFrom(editor, "btnNext").size(), 1);
        EXPECT_EQ(stepsFrom(editor, "btnPrev").size(), 4);
    });
}

TEST_F(Browsing, AsksBeforeLeavingAndTakesUpWhatWasSavedOnTheWay)
{
    ASSERT_TRUE(archive.switchToPatient(patient));
    const Thumbnail first = addRed(), second = addRed();
    inEditor(first.id, [&](TBildEditorForm3& editor) {
        EditorDocument& document = editor.document();
        EXPECT_TRUE(document.needsSave());
        EXPECT_EQ(child<QCheckBox>(editor, "markedOnly").text(), "Endast rödmarkerade bilder");
        // Does what a save is expected to leave behind: the record carries its number and path,
        // and the document counts as saved. The editor relies on this when it moves on.
        editor.SaveImage = [&] {
            const SavedPicture saved = storePicture();
            document.file()->lopnr = saved.id.number;
            document.file()->loadedfilename = saved.path;
            document.markSaved();
            return true;
        };

        click(editor, "Invert");
        // Cancel keeps both the place and the change. Yes below saves through SaveImage first and
        // then moves.
        prompts.answer(Answer::Cancel);
        EXPECT_FALSE(editor.NavigateToNextImage());
        EXPECT_TRUE(document.isModified());

        prompts.answer(Answer::Yes);
        EXPECT_TRUE(editor.NavigateToNextImage());
        EXPECT_EQ(document.file()->loadedfilename, second.FileName);
        EXPECT_TRUE(editor.NavigateToPreviousImage());
        EXPECT_FALSE(document.needsSave()) << "it is no longer new";
        // No answer is queued for this step, as there is nothing left to save on the first
        // picture.
        EXPECT_TRUE(editor.NavigateToNextImage());
    });
    // The first thumbnail's temporary file has given way to the stored picture, which is unmarked.
    // The second was merely visited and is still there.
    EXPECT_FALSE(grid.showsFile(first.FileName));
    EXPECT_TRUE(grid.showsFile(second.FileName));
    EXPECT_EQ(thumbnailOf({patient, 1}).marker, Marker::None);
}

} // namespace
} // namespace orvand
