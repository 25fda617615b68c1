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
        editor.reset(
            archive().hooks().createEditor(std::make_shared<DicomImageData>(nullptr, object.make())));
        EditorDocument& document = dynamic_cast<TBildEditorForm3&>(*editor).document();
        editor->show();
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

} // namespace
} // namespace orvand
