#pragma once
// JPEG 2000 as a picture format: maps the components of a JP2 file or a bare codestream onto
// 8-bit channels, and writes JP2 files.

#include "imaging/GraphicErrors.h"

#include <QByteArray>
#include <QImage>

namespace orvand {

struct TJpeg2000Bitmap {
    bool LosslessCompression = false;
    int CompressionQuality = 80; ///< 1 to 100

    /// Gives 8-bit grey, 24-bit or, from four components, 32-bit. Throws EJpeg2000Error.
    static QImage LoadFromStream(const QByteArray& bytes);

    /// A JP2 file of three components, or four when the picture has an alpha channel.
    QByteArray SaveToStream(const QImage& picture) const;
};

} // namespace orvand
