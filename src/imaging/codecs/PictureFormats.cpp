/*
 * Keeps the process's one list of picture formats, filled from builtInPictureFormats on first use,
 * and answers questions by walking it in order. Nothing here locks the list, so it must not change
 * while other threads look things up, and a pointer from pictureFormatOf is good until the next
 * change.
 */
#include "imaging/codecs/PictureFormats.h"

#include <QFileInfo>

#include <algorithm>
#include <map>

namespace orvand {

namespace {

std::vector<PictureFormat>& entries()
{
    static std::vector<PictureFormat> formats = builtInPictureFormats();
    return formats;
}

} // namespace

const std::vector<PictureFormat>& pictureFormats()
{
    return entries();
}

void addPictureFormat(const PictureFormat& format)
{
    // Removing first keeps extensions unique, so a new entry replaces an old one.
    removePictureFormat(format.extension);
    entries().push_back(format);
}

void removePictureFormat(const QString& extension)
{
    std::erase_if(entries(), [&](const PictureFormat& format) { return format.extension == extension; });
}

const PictureFormat* pictureFormatOf(const QString& format)
{
    // "scan.TIF", ".tif" and "tif" all give "tif": without a dot lastIndexOf is -1, and the cut
    // starts at 0.
    const QString extension = format.mid(format.lastIndexOf('.') + 1).toLower();
    const auto found = std::ranges::find(entries(), extension, &PictureFormat::extension);
    return found == entries().end() ? nullptr : &*found;
}

bool hasPictureUse(const QString& fileName, PictureUse use)
{
    const QString suffix = QFileInfo(fileName).suffix();
    // A file named just "jpg" has no suffix, but pictureFormatOf would take it for an extension.
    const PictureFormat* format = suffix.isEmpty() ? nullptr : pictureFormatOf(suffix);
    return format && format->uses.testFlag(use);
}

QStringList pictureExtensions(PictureUse use)
{
    QStringList extensions;
    for (const PictureFormat& format : entries())
        if (format.uses.testFlag(use))
            extensions.append(format.extension);
    return extensions;
}

QStringList editorPictureTypes()
{
    // The map sorts by editor place.
    std::map<int, QString> types;
    for (const PictureFormat& format : entries())
        if (format.editorPlace > 0)
            types.emplace(format.editorPlace, format.type);
    QStringList ordered;
    for (const auto& [place, type] : types)
        ordered.append(type);
    return ordered;
}

} // namespace orvand
