#include "editor/document/DocumentDetails.h"

#include "platform/dicom/DicomDataSet.h"

namespace orvand {

DocumentDetails loadDetails(ModuleContext&, const EditorItem&, const DicomDataSet* object)
{
    DocumentDetails details;
    if (object)
        details.calibration =
            Calibration::fromDicom(object->GetText({0x0028, 0x0030}), object->GetText({0x0028, 0x0031}));
    return details;
}

} // namespace orvand
