/*
 * Reads the source unless pixels are given, decodes it only when something needs the pixels, and
 * encodes only for given pixels, another file type or image operations. In the remaining cases the
 * source's bytes pass through unaltered, which spares the picture a second lossy compression.
 */
#include "records/store/PictureBytes.h"

#include "imaging/files/Thumbnails.h"
#include "imaging/pixels/ImageOperations.h"
#include "platform/files/Files.h"
#include "records/images/Placeholders.h"
#include "records/store/StoreFailures.h"
#include "records/store/StoredFiles.h"

#include <QFileInfo>

namespace orvand {

bool PictureBytes::needsEncoding(const QString& source, const PictureContent& content)
{
    // An extension that differs only in case is the same type. A source that holds no picture
    // keeps its bytes whatever the extension.
    const bool otherType = !content.extension.isEmpty() &&
                           content.extension.compare(extensionOf(source), Qt::CaseInsensitive) != 0;
    return !content.pixels.isNull() || (otherType && holdsPicture(source));
}

PictureBytes PictureBytes::from(const QString& source, const PictureContent& content, int operations,
                                bool mustDecode)
{
    // Otherwise the placeholder would be stored as if it were the picture.
    if (isPlaceholder(content.pixels))
        throw storeError(StoreError::Kind::Unreadable, "Bilden sparades inte!");
    // Values below 2 change nothing here and do not force an encoding.
    const bool operate = operations >= 2 && (holdsPicture(source) || !content.pixels.isNull());
    const bool encode = operate || needsEncoding(source, content);

    PictureBytes result{{}, content.pixels};
    // Given pixels replace the source, so its absence matters only without them.
    if (result.pixels.isNull() && !QFileInfo::exists(source))
        throw sourceMissing(source);
    try {
        if (result.pixels.isNull()) {
            result.bytes = readFile(source);
            if (encode || (mustDecode && holdsPicture(source)))
                result.pixels = decodePicture(result.bytes, source);
        }
    } catch (const Error& error) {
        throw loadFailure(source, error.message());
    }
    try {
        if (operate)
            result.pixels = ApplyImageOperations(to24Bit(result.pixels), operations);
        if (encode) {
            // Without an extension the source's own name decides the format.
            const QString format = content.extension.isEmpty() ? source : content.extension;
            result.bytes = encodePicture(to24Bit(result.pixels), format, 100);
        }
    } catch (const Error& error) {
        throw storeError(StoreError::Kind::FileFailure, "Det gick inte att spara bilden!", error.message());
    }
    return result;
}

bool writeThumbnail(const QString& file, const QString& thumbnailFile, const QImage& picture)
{
    if (!holdsPicture(file))
        return true;
    // The file is named only when there is no picture in memory to shrink.
    return SaveResizedJpeg(picture.isNull() ? file : QString(), thumbnailFile, kThumbnailSide,
                           kThumbnailQuality, picture);
}

} // namespace orvand
