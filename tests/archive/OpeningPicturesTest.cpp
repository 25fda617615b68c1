/*
 * Checks how the archive opens a picture in the editor, where it places the editor, and what
 * happens to the thumbnail when the editor closes. No real editor is shown: editWith installs a
 * hook that returns a plain dialog, which acts on the record and then ends itself with the wanted
 * outcome. It must be called before the picture is opened, and it stays in force until the next
 * call.
 */
#include "core/settings/Settings.h"
#include "records/images/PictureFileImageData.h"
#include "support/archive/ArchiveFixture.h"
#include "support/core/Widgets.h"

#include <QScreen>

namespace orvand {
namespace {

using testing::ElementsAre;

// Answers with a date by element number alone, ignoring the group; an element without a date gives
// an empty string.
struct DatedRecord : UlvImageData {
    QString GetLocation() const override { return "1.2.3"; }
    QString GetDcmValue(int, int element) const override { return dates.value(element); }
    bool Store(bool, QString&) override { return true; }

    QHash<int, QString> dates;
};

class OpeningPictures : public ArchiveFixture {
protected:
    OpeningPictures() { archive.updateActivePatient(patient, false); }

    /// The editor does `work` and ends with `outcome`.
    void editWith(
        EditorOutcome outcome, std::function<void(UlvImageData&)> work = [](UlvImageData&) {})
    {
        // The captures are copies, because the hook runs after editWith has returned.
        archive.hooks().createEditor = [=, this](std::shared_ptr<UlvImageData> record) {
            auto* editor = new QDialog;
            // Fires once the event loop runs, when the dialog has been placed, so its position can
            // be read. The copied pointer keeps the record alive until then.
            QTimer::singleShot(0, editor, [=, this] {
                corner = editor->pos();
                work(*record);
                editor->done(int(outcome));
            });
            return editor;
        };
    }

    // Stored before the constructor body opens the patient, as pictures 1 and 2.
    const SavedPicture a = storePicture(), b = storePicture();
    QPoint corner;
};

TEST_F(OpeningPictures, TheTabFollowsWhatTheEditorDid)
{
    editWith(EditorOutcome::Deleted, [&](UlvImageData& record) {
        const auto& file = dynamic_cast<FileImageData&>(record);
        PictureStore(context).remove({file.patientnr, file.lopnr});
    });
    doubleClickThumbnail(grid, thumbnailOf(a.id).id);
    EXPECT_THAT(shownNumbers(), ElementsAre(2));

    const Thumbnail red = addRed();
    editWith(EditorOutcome::Closed);
    archive.openThumbnail(red.id);
    EXPECT_TRUE(archive.redexists());

    editWith(EditorOutcome::Saved, [&](UlvImageData& record) {
        // Saving gives the red record the number of a newly stored picture, 3, whose thumbnail
        // then takes the place of the red one.
        dynamic_cast<FileImageData&>(record).lopnr = storePicture().id.number;
    });
    archive.openThumbnail(red.id);
    EXPECT_THAT(shownNumbers(), ElementsAre(3, 2));
    EXPECT_EQ(grid.current()->LopNr, 3);
}

TEST_F(OpeningPictures, ARedThumbnailWhoseFileHasGoneSaysSoInPlaceOfAnEditor)
{
    const Thumbnail red = addRed();
    ASSERT_TRUE(QFile::remove(red.FileName));
    int editors = 0;
    // The count goes up if an editor is opened at all.
    editWith(EditorOutcome::Closed, [&](UlvImageData&) { ++editors; });
    archive.openThumbnail(red.id);
    EXPECT_EQ(editors, 0);
    EXPECT_EQ(prompts.lastText(), "Filen saknas: " + red.FileName);
    EXPECT_TRUE(archive.redexists());
}

TEST_F(OpeningPictures, TheEditorIsPlacedAsAskedOrByTheSetting)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    editWith(EditorOutcome::Closed);
    archive.ShowPictureInEditor(patient, b.id.number, true, QPoint(10, 20));
    EXPECT_EQ(corner, QPoint(10, 20));
    WriteSetting("DicomBildEditor", "WindowStateMaximized", "0");
    archive.ShowPictureInEditor(patient, b.id.number);
    // Half of 800 by 600 is taken from the middle of the screen: 1920 by 1080 gives (560, 240).
    EXPECT_EQ(corner, QPoint(screen.width() / 2 - 400, screen.height() / 2 - 300));
}

TEST_F(OpeningPictures, ADicomThumbnailIsLabelledWithTheBestDateAndDeletedInTheEditorOnly)
{
    auto record = std::make_shared<DatedRecord>();
    EXPECT_EQ(dicomThumbnail(record, "AcquisitionDate").caption, "1.2.3");
    record->dates = {{0x0020, "20200101"}, {0x0023, "20230303"}};
    // There is no acquisition date, so the content date is used ahead of the study date.
    EXPECT_EQ(dicomThumbnail(record, "AcquisitionDate").caption, "20230303 - ContentDate");
    EXPECT_EQ(dicomThumbnail(record, "StudyDate").caption, "20200101 - StudyDate");

    const ThumbnailId id = grid.add(dicomThumbnail(record, "StudyDate"));
    ASSERT_TRUE(eventually([&] { return grid.isSettled(); }));
    clickThumbnail(grid, id);
    click(archive, "deleteMarked");
    EXPECT_EQ(prompts.lastText(), "Du måste vara i redigeringsläge för att radera en DICOM-bild!");
    // The dialog deletes nothing itself; its outcome is enough to remove the thumbnail.
    editWith(EditorOutcome::Deleted);
    click(archive, "editPicture");
    EXPECT_FALSE(grid.find(id));
}

} // namespace
} // namespace orvand
