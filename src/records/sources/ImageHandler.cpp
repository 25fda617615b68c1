#include "records/sources/ImageHandler.h"

namespace orvand {

DicomObjectKey DicomObjectKey::of(const DicomDataSet& object)
{
    return {object.GetText(tags::PatientID), object.GetText(tags::SOPInstanceUID),
            object.GetText(tags::StudyInstanceUID), object.GetText(tags::SeriesInstanceUID)};
}

const StorageRule& SourceSettings::ruleFor(const DicomDataSet& object) const
{
    // A colour object that has been through JPEG or JPEG 2000 is no longer labelled RGB.
    return object.GetIntValue(tags::SamplesPerPixel) == 3 ? rgb : grey;
}

} // namespace orvand
