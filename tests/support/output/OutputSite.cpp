/*
 * Builds the items that tests put out: one from a stored picture file, one from a DICOM object
 * held in memory and one whose object is gone from its source. They carry the same patient, and
 * the constructor clears stored settings before a test adds its own.
 */
#include "support/output/OutputSite.h"

#include "core/settings/Registry.h"
#include "records/dicom/DicomImageData.h"
#include "records/sources/DicomDirHandler.h"

namespace orvand {

OutputSite::OutputSite()
{
    for (const RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine})
        QFile::remove(registryFile(root));
}

OutputItem OutputSite::fileItem(const QColor& colour, const QString& extension, const QList<int>& categories)
{
    const SavedPicture saved = store.SparaBildDirektTillPatient(
        {.patient = patient,
         .source = pictureFile("new" + extension, colour, {400, 300}),
         .filing = {.categories = categories, .date = QDateTime({2024, 5, 6}, {10, 0}), .note = "a < b"}});
    return {.path = saved.path, .patient = patient, .number = saved.id.number, .date = "2024-05-06"};
}

OutputItem OutputSite::dicomItem(const TestObject& object)
{
    return {.record = std::make_shared<DicomImageData>(nullptr, object.make()), .patient = patient};
}

OutputItem OutputSite::lostDicomItem()
{
    // The record is handed this source by reference, so the member keeps it alive after the
    // function returns.
    source_ = std::make_shared<DicomDirHandler>(SourceSettings(), FolderSettings{dicomFolder});
    const DicomDataSetPtr header = TestObject{.instance = 99}.make();
    // The remaining attributes identify the object, but the picture could come only from the
    // source.
    header->remove(tags::PixelData);
    return {.record = DicomImageData::heldBy(*source_, header, dicomFolder + "gone.dcm"), .patient = patient};
}

QString OutputSite::categoryName(int number)
{
    return db.text("SELECT KATEGORI FROM PATBILDKATEGORI WHERE KATNR = :number", {{"number", number}});
}

} // namespace orvand
