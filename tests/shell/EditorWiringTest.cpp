/*
 * Runs the picture editor inside the started module and checks what it writes into a DICOM object
 * and how the archive's tabs follow. The fixture stores one image series before the module starts;
 * typed() opens an object without a class and answers the question with that series. An
 * OnNextDialog must be alive when its dialog opens, and results that come through the event loop
 * are awaited with eventually().
 */
#include "archive/grid/ThumbnailGrid.h"
#include "core/site/FieldCounters.h"
#include "imaging/pixels/ImageOperations.h"
#include "support/editor/EditorFixture.h"
#include "support/shell/RunningModule.h"

namespace orvand {
namespace {

class EditorWiring : public ModuleTest {
protected:
    EditorWiring()
    {
        SetFieldCounter(db, "BildSerie", "Standard", 77);
        // BILDSERIE repeats the counter's 77, which ties the row to the standard series. The first
        // test sees the row's effects: MODALITY turns OT into IO, and BILDKAT 1 gives the text of
        // the comment.
        db.insert("BILDSERIEHUVUDKAT",
                  {{"LOPNR", 71},
                   {"BILDSERIE", 77},
                   {"ANTAL", kGreyImageOperation + 16},
                   {"BILDKAT", 1},
                   {"INDEXNR", 1},
                   {"MODALITY", "IO"},
                   {"SOPCLASS", db.text("SELECT MIN(SOPCLASSNAME) FROM DICOMSOPCLASSES")}});
        start(addPatient("Erik", "Ek", TestObject().patientId));
        hideEditorToolWindows();
    }

    /// Opens an object without a class, which makes the editor ask, and takes the only type there is.
    EditorDocument& typed(TestObject object)
    {
        object.sopClass.clear();
        // reset() destroys the dialog of the previous call, so copy what you need from its
        // document before calling typed() again.
        editor.reset(
            archive().hooks().createEditor(std::make_shared<DicomImageData>(nullptr, object.make())));
        EditorDocument& document = dynamic_cast<TBildEditorForm3&>(*editor).document();
        editor->show();
        // The question comes while eventually() turns the event loop, so arming the answer after
        // show() is early enough.
        const OnNextDialog chooser([](QDialog& dialog) { click(dialog, "okButton"); });
        EXPECT_TRUE(eventually([&] { return document.isModified(); }));
        return document;
    }

    std::unique_ptr<QDialog> editor;
};

TEST_F(EditorWiring, AnImageTypeDescribesManipulatesAndNumbersTheObject)
{
    const EditorDocument& first = typed({.modality = "OT", .bits = 24});
    EXPECT_EQ(first.attribute(tags::Modality), "IO");
    EXPECT_FALSE(first.attribute(tags::SOPClassUID).isEmpty());
    EXPECT_EQ(first.attribute(tags::ImageComments),
              db.text("SELECT KATEGORI FROM PATBILDKATEGORI WHERE KATNR = 1") + '\r');
    EXPECT_EQ(first.size(), QSize(48, 64));
    EXPECT_TRUE(first.ConvertToGrayScale() && first.picture().allGray());
    EXPECT_EQ(first.attribute(tags::StudyInstanceUID), "1.2.3.1");

    const QString study = typed({}).attribute(tags::StudyInstanceUID);
    const EditorDocument& third = typed({});
    EXPECT_NE(study, "1.2.3.1");
    EXPECT_EQ(third.attribute(tags::StudyInstanceUID), study);
    EXPECT_EQ(third.attribute(tags::InstanceNumber), "3");

    EXPECT_EQ(typed({.patientId = "somebody else"}).attribute(tags::StudyInstanceUID), "1.2.3.1");
}

TEST_F(EditorWiring, TheImageTypeIsNotAskedForOverAnotherQuestion)
{
    // Without a standard series there is no type to offer, and the editor says so in a prompt that
    // the test can look for.
    SetFieldCounter(db, "BildSerie", "Standard", 0);
    editor.reset(archive().hooks().createEditor(
        std::make_shared<DicomImageData>(nullptr, TestObject{.sopClass = {}}.make())));
    editor->show();
    QDialog question(editor.get());
    question.setModal(true);
    question.show();
    // Gives the editor its chance to ask; without this the next check would pass for the wrong
    // reason.
    QCoreApplication::processEvents();
    EXPECT_FALSE(prompts.shown("Inga bildserier"));
    question.accept();
    EXPECT_TRUE(eventually([this] { return prompts.shown("Inga bildserier"); }));
}

TEST_F(EditorWiring, TheDicomTabsFollowWhatTheEditorStoresDeletesAndGivesAway)
{
    db.execute("UPDATE DICOMMODALITIES SET ALWAYSVISIBLE = 'T' WHERE MODALITY = 'IO'");
    const TestObject object;
    object.save(dicomFolder + object.patientId + '/' + object.uid());
    archive().reloadPictures();
    const auto tab = [this] { return std::ranges::find(archive().tabs(), "IO", &ArchiveTab::name); };
    archive().selectTab(int(tab() - archive().tabs().begin()));

    const auto shows = [&](int count) {
        // The tab's number is compared once, right after the grid reaches the count, so a tab that
        // lags behind fails.
        return eventually([&] { return std::ssize(archive().grid().items()) == count; }) &&
               tab()->pictures == count;
    };
    const auto inEditor = [this](const std::function<void(TBildEditorForm3&)>& act) {
        const OnNextDialog next([&](QDialog& dialog) { act(dynamic_cast<TBildEditorForm3&>(dialog)); });
        archive().openThumbnail(archive().grid().items().front().id);
    };
    ASSERT_TRUE(shows(1));
    inEditor([](TBildEditorForm3& form) { click(form, "btnSaveNew"); });
    ASSERT_TRUE(shows(2));

    module().context().user.UserhasDeleteDicomDirRights = true;
    prompts.answer(Answer::Yes);
    inEditor([](TBildEditorForm3& form) { click(form, "btnDelete"); });
    ASSERT_TRUE(shows(1));

    inEditor([](TBildEditorForm3& form) {
        form.document().setAttribute(tags::PatientID, "111111-1116");
        click(form, "btnSave");
    });
    ASSERT_TRUE(shows(1)) << "the file in her own folder stays";
    // A count of 1 would also fit a grid that shows the wrong object, so the patient id is checked
    // too.
    EXPECT_EQ(
        dynamic_cast<DicomImageData&>(*archive().grid().items().front().ImageData).text(tags::PatientID),
        object.patientId);
}

} // namespace
} // namespace orvand
