/*
 * Picks the storage rule that fits an object's samples per pixel, and checks the object's pixel
 * size against that rule's limit.
 */
#include "records/sources/ImageHandler.h"

#include "core/translation/Translation.h"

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

QString SourceSettings::sizeRefusal(const DicomDataSet& object) const
{
    const int limit = ruleFor(object).maxMegabytes;
    // Widened before multiplying, so the product is not limited to the range of int. The division
    // rounds down: 3000 x 2500 pixels with 3 samples give 22'500'000, thus 22, which a limit of 22
    // lets pass.
    const qint64 megabytes = qint64(object.GetIntValue(tags::Rows)) * object.GetIntValue(tags::Columns) *
                             object.GetIntValue(tags::SamplesPerPixel, 1) / 1'000'000;
    // A negative limit means none, just as 0 does.
    if (limit < 1 || megabytes <= limit)
        return {};
    return QString("%1 %2MB!\r%3 %4MB.\r\r%5")
        .arg(TranslateText("Bilden är för stor:"), QString::number(megabytes),
             TranslateText("Max tillåten bildstorlek är"), QString::number(limit),
             TranslateText("Kontakta Systemadministratören för åtgärd."));
}

} // namespace orvand
