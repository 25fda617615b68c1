#pragma once
// Private to the adapter: makes a DicomFrame of an object's or an icon's samples, windows and tables.

#include "platform/dicom/pixels/DicomFrame.h"

class DcmItem;

namespace orvand::toolkit {

DicomFrame decodeFrame(DcmItem& item, int number);

} // namespace orvand::toolkit
