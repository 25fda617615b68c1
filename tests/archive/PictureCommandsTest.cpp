/*
 * Tries the commands on thumbnails (moving, signing, deleting, choosing a default picture) and the
 * dropping of pictures on tabs, visit slots and the waste bin. Commands are clicked in the
 * thumbnail's own menu or in the panel, and drops are made with the same drag objects for the bin,
 * the slots and the tabs. Results are checked twice where it matters: in the grid and tab counts
 * that the user sees, and through the catalog, which reads the database.
 */
#include "archive/grid/ThumbnailDrag.h"
#include "archive/visits/VisitSlot.h"
#include "records/images/PictureExternFileImageData.h"
#include "support/archive/ArchiveFixture.h"
#include "support/core/Widgets.h"

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PictureCommandsTest : public ArchiveFixture {
protected:
    PictureCommandsTest() { archive.updateActivePatient(patient, false); }

    // Starts from an empty selection and adds the pictures one by one with Ctrl held down. They
    // must be on the open tab, where their thumbnails can be found.
    void mark(std::initializer_list<SavedPicture> pictures)
    {
        grid.clearSelection();
        for (const SavedPicture& picture : pictures)
            clickThumbnail(grid, thumbnailOf(picture.id).id, Qt::ControlModifier);
    }

    void choose(const SavedPicture& picture, const QString& command)
    {
        click(menuOf(thumbnailOf(picture.id)), command);
    }

    bool dropInBin(const Thumbnail& item) { return dropOn(*archive.wasteBin(), ThumbnailDrag(item, false)); }

    // The handler must be in place before the command is chosen, since it fills in the code and
    // accepts the dialog that the command brings up. The menu is that of picture a, also when
    // another thumbnail is marked.
    void sign(const QString& command)
    {
        const OnNextDialog code([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>()->setText(signatureCode);
            click(dialog, "okButton");
        });
        choose(a, command);
    }

    // Stored before the constructor body opens the patient, so they are numbered 1, 2 and 3 and
    // are shown at once.
    const SavedPicture a = storePicture(), b = storePicture(), c = storePicture();
    const PictureCatalog catalog{db};
};

TEST_F(PictureCommandsTest, MovesTheClickedPictureUnlessSeveralAreMarked)
{
    mark({a});
    // Picture 3 is clicked while only picture 1 is marked, and the clicked one moves.
    choose(c, "moveToTab5");
    EXPECT_THAT(shownNumbers(), ElementsAre(2, 1));
    mark({a, b});
    // Two are marked now, so both move although one was clicked.
    choose(a, "moveToTab1");
    EXPECT_EQ(archive.tabs()[0].pictures, 0);
    EXPECT_EQ(archive.tabs()[1].pictures, 2);
    EXPECT_EQ(catalog.picture(c.id)->tab, 5);
}

TEST_F(PictureCommandsTest, NothingIsMovedToATabThatAnotherWorkstationHasRenumberedMeanwhile)
{
    db.execute("DELETE FROM FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR' AND COUNTER > 4");
    for (const auto& [tab, name] : {std::pair{5, "Fem"}, {6, "Sex"}})
        db.insert("FIELDCOUNTERS", {{"TABLENAME", "ARKIVFLIKAR"}, {"FIELDNAME", name}, {"COUNTER", tab}});
    const StoredVideo video = storeVideo();
    // The archive reads the tabs here, with Fem on 5 and Sex on 6. The changes below are made
    // behind its back.
    ASSERT_TRUE(archive.updateActivePatient(patient, false));
    const QList<int> shown = shownNumbers();

    // Another workstation deletes "Fem": "Sex" now stands at 5, and nothing at 6.
    Connection other(database.settings());
    other.open();
    other.execute("DELETE FROM FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR' AND COUNTER = 5");
    other.execute("UPDATE FIELDCOUNTERS SET COUNTER = 5 WHERE TABLENAME = 'ARKIVFLIKAR' AND COUNTER = 6");
    // Number 5 still exists but is another tab than the menu promised, and number 6 is gone, hence
    // the two different refusals.
    const struct {
        const char* what;
        std::function<void()> move;
        QString refusal;
    } cases[] = {
        {"a picture to a tab that moved up", [&] { choose(a, "moveToTab5"); },
         "Uppgifterna kan ha ändrats av en annan användare."},
        {"a picture beyond the last tab", [&] { choose(b, "moveToTab6"); },
         "Uppgifterna har raderats från en annan arbetsstation!"},
        {"a video", [&] { click(menuOf(thumbnailOf(video.id, ThumbnailKind::Video)), "moveToTab5"); },
         "Uppgifterna kan ha ändrats av en annan användare."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Two of the cases expect the same text, so a message left from the first would let the
        // last one pass.
        prompts.clear();
        test.move();
        EXPECT_TRUE(prompts.shown(test.refusal));
        EXPECT_EQ(shownNumbers(), shown);
    }
    for (const SavedPicture& picture : {a, b})
        EXPECT_EQ(catalog.picture(picture.id)->tab, 0);
    EXPECT_EQ(catalog.video(video.id)->tab, 0);
}

TEST_F(PictureCommandsTest, AVideoIsNeverMistakenForThePictureWithItsNumber)
{
    const StoredVideo video = storeVideo();
    // Videos and pictures are numbered separately, so both have number 1 here. Without the same
    // number the test would prove nothing.
    ASSERT_EQ(video.id, a.id);
    archive.reloadPictures();
    clickThumbnail(grid, thumbnailOf(video.id, ThumbnailKind::Video).id);
    // The video is the one marked, so nothing is signed, although the command comes from the menu
    // of the picture with the same number.
    sign("signMarked");
    EXPECT_EQ(prompts.lastText(), "0 bild/er signerades");

    click(menuOf(thumbnailOf(video.id, ThumbnailKind::Video)), "moveToTab2");
    archive.selectTab(2);
    prompts.answer(Answer::Yes);
    dropInBin(thumbnailOf(video.id, ThumbnailKind::Video));
    EXPECT_FALSE(catalog.video(video.id));
    // The picture is still there and still on tab 0, after the video was moved and then deleted.
    EXPECT_EQ(catalog.picture(a.id).value().tab, 0);
}

TEST_F(PictureCommandsTest, OnlyASystemUserMovesPicturesToAnotherPatient)
{
    const int other = addPatient("Bo", "Ek");
    archive.hooks().findPatient = [&](bool mayLeave) {
        // The search is told that the user may not leave it by logging out or the like, as it
        // serves a command on the open patient.
        EXPECT_FALSE(mayLeave);
        return PatientChoice{PatientChoice::Outcome::Chosen, other};
    };
    mark({a, c});
    // The refusal comes first and moves nothing; otherwise the second attempt could not report 2
    // pictures.
    context.user.CurrentUserType = TUserTypes::utOrdinary;
    choose(b, "moveToPatient");
    context.user.CurrentUserType = TUserTypes::utSystem;
    choose(b, "moveToPatient");
    EXPECT_THAT(prompts.texts(),
                ElementsAre("Endast System-användare får flytta bilder!", "2 bilder flyttade"));
    EXPECT_EQ(archive.patientNr(), patient);
    // Picture 2 was clicked but not marked. With several marked, the marked ones go and the
    // clicked one stays.
    EXPECT_THAT(shownNumbers(), ElementsAre(2));
    EXPECT_EQ(catalog.pictures(other).size(), 2);
}

TEST_F(PictureCommandsTest, ADeletedPictureCannotBeOpenedDeletedOrSignedAgain)
{
    mark({b});
    prompts.answer(Answer::Yes);
    ASSERT_TRUE(dropInBin(thumbnailOf(b.id)));
    EXPECT_FALSE(QFile::exists(b.path));
    EXPECT_EQ(archive.tabs()[0].pictures, 2);
    // The deleted picture was the marked one, so its mark must have gone with it and neither
    // command has anything to work on.
    click(archive, "deleteMarked");
    click(archive, "editPicture");
    EXPECT_EQ(prompts.lastText(), "Markera först den bild som skall redigeras.");
    sign("signAll");
    // Three were stored and one is deleted, which leaves two to sign.
    EXPECT_EQ(prompts.lastText(), "2 bild/er signerades");
}

TEST_F(PictureCommandsTest, ASignedPictureNeedsTheRightAndAnExtraYes)
{
    // Signed directly in the store, so no dialog for the code is needed.
    PictureStore(context).SignImages({a.id});
    mark({a});
    context.user.UserhasDeleteProcessing = false;
    click(archive, "deleteMarked");
    EXPECT_TRUE(prompts.shown("och kan bara raderas av någon med tillräckliga rättigheter!"));
    context.user.UserhasDeleteProcessing = true;
    // The right alone is not enough: a No keeps the picture.
    prompts.answer(Answer::No);
    click(archive, "deleteMarked");
    EXPECT_TRUE(catalog.picture(a.id));
    // A signed picture takes two answers, where an unsigned one takes a single Yes.
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::Yes);
    click(archive, "deleteMarked");
    EXPECT_THAT(shownNumbers(), ElementsAre(3, 2));
}

TEST_F(PictureCommandsTest, ARedThumbnailsFileIsDeletedOnlyOnRequest)
{
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        const Thumbnail red = addRed();
        // A red thumbnail in the grid disables this command, even in the menu of a stored picture.
        EXPECT_FALSE(child<QAction>(menuOf(thumbnailOf(a.id)), "defaultPicture").isEnabled());
        prompts.answer(answer);
        dropInBin(red);
        EXPECT_FALSE(archive.redexists());
        // The thumbnail goes with either answer; the answer decides about the file alone.
        EXPECT_EQ(QFile::exists(red.FileName), answer == Answer::No);
    }
    prompts.answer(Answer::Yes);
    choose(b, "defaultPicture");
    EXPECT_EQ(db.integer("SELECT PATSTATUS FROM KUNDER WHERE PATIENTNR = :nr", {{"nr", patient}}),
              b.id.number);
}

TEST_F(PictureCommandsTest, AReadOnlyUserChangesNothing)
{
    context.user.userTypeIsReadOnly = true;
    // The right was changed directly in the context, so the actions have to be brought up to date
    // by hand.
    archive.updateActions();
    QMenu& menu = menuOf(thumbnailOf(a.id));
    EXPECT_FALSE(child<QMenu>(menu, "moveToTab").isEnabled() || child<QMenu>(menu, "sign").isEnabled());
    EXPECT_FALSE(archive.actions().save->isEnabled());
    dropInBin(thumbnailOf(a.id));
    EXPECT_EQ(prompts.lastText(), "Du har inte rättighet att radera bilder!");
    // A drop does not pass through the disabled menus, so it has to be refused on its own.
    dropOn(child<QWidget>(*archive.panel(), "visitSlot1"), ThumbnailDrag(thumbnailOf(a.id), false));
    EXPECT_EQ(catalog.visitPictures(patient, 0)[0], "");
    EXPECT_EQ(catalog.pictures(patient).size(), 3);
}

TEST_F(PictureCommandsTest, VisitPicturesBelongToTheChosenRegistration)
{
    for (const int number : {1, 2}) {
        db.upsert("KATEGORITYPER", {{"KATNAMN", QString("Typ %1").arg(number)}}, {{"KATNR", number}});
        db.insert("KLINIKTYPER", {{"KATNR", number}, {"KLINIKNR", 1}});
    }
    // Registrations 1 and 2 share type 1 and number 3 has type 2, dated 2021, 2022 and 2023. The
    // list below holds two entries for these three, with the newest chosen.
    for (const auto& [lopNr, type] : {std::pair{1, 1}, {2, 1}, {3, 2}})
        db.insert("PATREG", {{"PATIENTNR", patient},
                             {"LOPNR", lopNr},
                             {"KATNR", type},
                             {"KATEGORI", type},
                             {"TRKLINIKNR", 1},
                             {"REGDATUM", QDate(2020 + lopNr, 1, 1)}});
    // The patient was opened before the registrations existed and has to be opened anew to show
    // them.
    archive.closePatient();
    archive.updateActivePatient(patient, false);
    auto& registrations = child<QComboBox>(*archive.panel(), "ComboBoxReg");
    ASSERT_EQ(registrations.count(), 2);
    EXPECT_EQ(registrations.currentText(), "2023-01-01, Typ 2");

    auto& slot = dynamic_cast<VisitSlot&>(child<QWidget>(*archive.panel(), "visitSlot2"));
    ASSERT_TRUE(dropOn(slot, ThumbnailDrag(thumbnailOf(a.id), false)));
    // The key is 2, the type, and not 3, the number of the registration. Slots are counted from 1
    // and the list from 0, so slot 2 is entry 1.
    EXPECT_EQ(catalog.visitPictures(patient, 2)[1], a.path);
    archive.selectRegistration(1);
    EXPECT_TRUE(slot.picture().isNull());
    registrations.setCurrentIndex(0);
    EXPECT_FALSE(slot.picture().isNull());
    // Dragging from the slot to the bin empties the slot, both on screen and in the database.
    dropOn(*archive.wasteBin(), VisitSlotDrag(2));
    EXPECT_TRUE(slot.picture().isNull());
    EXPECT_EQ(catalog.visitPictures(patient, 2)[1], "");
}

TEST_F(PictureCommandsTest, AnExternalPictureDroppedWithCtrlIsStoredIfItHasCategories)
{
    auto record = std::make_shared<PictureExternFileImageData>();
    record->Resolution = 600;
    // A copy of the thumbnail, so it can be dropped again after the grid has changed.
    const Thumbnail item = *grid.find(
        archive.addThumbnail({.FileName = writePlainPicture(dataFolder + "x.png"), .ImageData = record}));
    dropOnTab(item, 2, false, Qt::ControlModifier);
    EXPECT_TRUE(prompts.shown("Bilden innehåller inga kategorier!"));
    EXPECT_THAT(catalog.pictures(patient, 2), IsEmpty());

    // The thumbnail shares this record, so the category added here is there at the second drop.
    record->Kategorier << "Helt ny";
    dropOnTab(item, 2, false, Qt::ControlModifier);
    ASSERT_EQ(archive.tabs()[2].pictures, 1);
    EXPECT_EQ(catalog.pictures(patient, 2)[0].exposure.resolution, 600);
    // With Ctrl the picture is copied, so the external thumbnail remains.
    EXPECT_TRUE(grid.find(item.id));
}

} // namespace
} // namespace orvand
