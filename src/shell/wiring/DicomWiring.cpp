#include "acquisition/dicom/DicomIntake.h"
#include "acquisition/intake/Intake.h"
#include "archive/Archive.h"
#include "archive/dicomtabs/DicomTabs.h"
#include "core/context/ModuleContext.h"
#include "records/dicom/DicomImageData.h"
#include "records/images/PictureExternFileImageData.h"
#include "records/manager/TDicomImageManager.h"
#include "shell/module/Module.h"
#include "shell/siblings/SiblingRequests.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

namespace orvand {

void wireDicom(Module& module)
{
    Archive& archive = module.archive();
    auto& manager = module.add<TDicomImageManager>(module.context());
    archive.setDicomTabs(std::make_unique<DicomTabs>(manager.shared_from_this()));
    module.feature<SiblingRequests>().findDicomObject = [&manager](const QString& personNr,
                                                                   const QString& uid) {
        return manager.sources().GetImage({personNr, uid});
    };

    auto& intake = module.add<DicomIntake>(module.feature<Intake>(), manager);
    if (!module.context().startup.dicomAvailable)
        return;
    module.window().addCommand(
        Place::AddDicomFile, "LggtillDICOMfil1", "Lägg till DICOM-fil...",
        [&intake] { intake.addDicomFiles(); }, "document-open");
    archive.hooks().storeAsDicom = [&archive, &intake](const Thumbnail& item) {
        const auto* external = dynamic_cast<const PictureExternFileImageData*>(item.ImageData.get());
        intake.createDicomThumbNail({.patient = archive.patientNr(),
                                     .path = item.FileName,
                                     .date = QDate::fromString(item.FileDate, Qt::ISODate).startOfDay()},
                                    {.kategorier = external ? external->Kategorier.join("\r\n") : QString()});
    };
}

} // namespace orvand
