// Works out what a stored file shall hold: the source's own bytes, or its pixels in another form.
#pragma once

#include "records/store/StoreRequests.h"

namespace orvand {

struct PictureBytes {
    /// Failures throw StoreError.
    static PictureBytes from(const QString& source, const PictureContent& content, int operations = 0,
                             bool mustDecode = false);

    /// Whether storing `source` with this content takes more than a copy.
    static bool needsEncoding(const QString& source, const PictureContent& content);

    QByteArray bytes;
    /// Null unless the picture had to be decoded.
    QImage pixels;
};

/// From `picture` or, when that is null, from the file. A document gets none, which counts as success.
bool writeThumbnail(const QString& file, const QString& thumbnailFile, const QImage& picture);

} // namespace orvand
