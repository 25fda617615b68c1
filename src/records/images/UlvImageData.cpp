/*
 * Gives records that override nothing a placeholder picture, empty attributes and a refused
 * deletion; the icon calls go through the virtual picture calls for frame 0, so overriding those
 * changes the icons too.
 */
#include "records/images/UlvImageData.h"

#include "records/images/Placeholders.h"

namespace orvand {

QImage UlvImageData::GetGraphic(int)
{
    return noPreviewPlaceholder();
}

QImage UlvImageData::GetIconGraphic(int)
{
    return GetGraphic(0);
}

QImage UlvImageData::GetGraphic32(int)
{
    return noPreviewPlaceholder(QImage::Format_ARGB32);
}

QImage UlvImageData::GetIconGraphic32(int)
{
    return GetGraphic32(0);
}

QString UlvImageData::GetDcmValue(int, int) const
{
    return {};
}

bool UlvImageData::Delete()
{
    return false;
}

} // namespace orvand
