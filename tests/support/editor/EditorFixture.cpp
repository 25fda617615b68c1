/*
 * Gives each test cleared settings and opens editor windows on stored pictures. The constructor
 * prepares the settings; open() then replaces the one editor that the fixture holds, and
 * openPicture() reaches it by storing a file and wrapping the result with recordOf().
 */
#include "support/editor/EditorFixture.h"

#include "core/settings/Settings.h"
#include "platform/files/Files.h"

namespace orvand {

void hideEditorToolWindows()
{
    WriteSetting("BildEditor", "ToolsReset", 1);
    for (const char* window :
         {"TMagnifierForm", "TfrmViewPort", "TfrmEffectControls", "TfrmImageTools", "TDicomProperties"})
        WriteSetting(window, "Visible", 0);
}

EditorFixture::EditorFixture()
{
    // The files go first, since a layout written before would be removed with them.
    for (const RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine})
        QFile::remove(registryFile(root));
    hideEditorToolWindows();
}

void EditorFixture::open(std::shared_ptr<UlvImageData> record, DicomNumbering numbering)
{
    if (editor)
        editor->done(TBildEditorForm::Closed);
    // The new window is built while the old object still exists; the assignment then destroys the
    // old one.
    editor = std::make_unique<TBildEditorForm3>(*manager, std::move(numbering));
    editor->SetImage(std::move(record));
    editor->show();
    // A failed assertion returns from this function only, so the caller goes on with the failure
    // recorded.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    QCoreApplication::processEvents();
}

std::shared_ptr<PictureFileImageData> EditorFixture::recordOf(const SavedPicture& picture) const
{
    const auto record = std::make_shared<PictureFileImageData>();
    record->loadedfilename = picture.path;
    record->patientnr = picture.id.patient;
    record->lopnr = picture.id.number;
    return record;
}

void EditorFixture::openPicture(const QImage& picture)
{
    // PNG loses nothing, so the stored pixels are those the test made.
    picture.save(inbox + "opened.png");
    open(recordOf(store.SparaBildDirektTillPatient(
        {.patient = patient, .source = inbox + "opened.png", .filing = {.categories = {1}}})));
}

DicomRecord EditorFixture::storedDicom(const DicomDataSet& object)
{
    // One key names the folder and the file and then asks for the record, so path and lookup
    // agree.
    const auto key = DicomObjectKey::of(object);
    makeFolder(dicomFolder + key.patientId);
    object.SaveToFile(dicomFolder + key.patientId + '/' + key.sopInstanceUid + ".dcm",
                      TransferCode::LittleEndianExplicit);
    return manager->sources().GetImage(key);
}

} // namespace orvand
