#pragma once
// Whether a picture file's own compression has thrown detail away, as its header tells.

#include <QString>

namespace orvand {

/// True for a JPEG file, a JPEG 2000 file coded with the irreversible wavelet and a TIFF file whose
/// strips are JPEG; false for every other file, and for one that cannot be read.
bool hasLostDetail(const QString& path);

} // namespace orvand
