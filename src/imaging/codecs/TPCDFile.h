#pragma once
// Reads the three lower resolutions of a PhotoCD image pac and turns portraits upright.

#include "imaging/codecs/PictureFiles.h"

namespace orvand {

struct TPCDFile {
    /// Throws EGraphicFormat when the file ends before the chosen picture does.
    static QImage LoadFromStream(const QByteArray& bytes, PCDResolution resolution);
};

} // namespace orvand
