/*
 * Holds one decoded picture per record, filled from its file on the first request or replaced by
 * the caller. Drawing a missing file gives a placeholder that is not kept, so each later request
 * looks for the file again. Storing writes the held picture back to the same path.
 */
#include "records/images/PictureFileImageData.h"

#include "core/prompts/Guarded.h"
#include "core/translation/Translation.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/pixels/PixelTypes.h"
#include "records/images/Placeholders.h"

#include <QFile>

namespace orvand {

void FileImageData::LoadFromFile(const QString& filename)
{
    // The former pixels must not stay under the new name if decoding fails.
    picture_ = {};
    loadedfilename = filename;
    picture_ = to24Bit(LoadGraphicFile(filename));
}

void FileImageData::setPicture(const QImage& picture)
{
    // A placeholder keeps its mark, by which Store refuses to write it.
    picture_ = isPlaceholder(picture) ? picture : to24Bit(picture);
}

bool FileImageData::loadIfPresent()
{
    // Pixels already held win over the file, so an edited picture is not read over.
    if (!isLoaded() && QFile::exists(loadedfilename))
        LoadFromFile(loadedfilename);
    return isLoaded();
}

QImage FileImageData::missingFile(QSize size, QImage::Format format) const
{
    return textPlaceholder(TranslateText("Filen saknas: ") + loadedfilename, size, format);
}

QImage FileImageData::GetGraphic(int)
{
    return loadIfPresent() ? picture_ : missingFile(kFullPlaceholderSize, QImage::Format_RGB32);
}

QImage FileImageData::GetGraphic32(int)
{
    return loadIfPresent() ? picture_.convertToFormat(QImage::Format_ARGB32)
                           : missingFile(kIconPlaceholderSize, QImage::Format_ARGB32);
}

QImage FileImageData::GetIconGraphic(int)
{
    // Pixels from setPicture go too, so they must be stored before an icon is asked for.
    picture_ = {};
    if (!QFile::exists(loadedfilename))
        return missingFile(kIconPlaceholderSize, QImage::Format_RGB32);
    return to24Bit(QFile::exists(thumbfilename) ? LoadJpegFile(thumbfilename)
                                                : LoadGraphicFile(loadedfilename, true));
}

bool FileImageData::Store(bool silenterrors, QString& errorres)
{
    try {
        // An unloaded record is decoded first, so a damaged file also ends in the catch below, and
        // `errorres` is filled whether or not a box is shown.
        if (!loadIfPresent() || isPlaceholder(picture_))
            throw Error(TranslateText("Filen saknas: ") + loadedfilename);
        SaveGraphicFile(picture_, loadedfilename, 100);
        return true;
    } catch (const std::exception& error) {
        errorres = errorText(error);
        if (!silenterrors)
            showFailure("Det gick inte att spara bilden!", error);
        return false;
    }
}

} // namespace orvand
