#pragma once
// Thumbnails for what the archive has stored.

#include "archive/grid/Thumbnail.h"
#include "records/store/StoredPicture.h"

namespace orvand {

struct ModuleContext;

/// Touches no file: whether the picture is there is found out when it comes into view.
Thumbnail storedThumbnail(const ListedPicture& picture, int tab, const ModuleContext& context);

/// Nothing when the file is missing, which the user is told.
std::optional<Thumbnail> videoThumbnail(PictureId id, Marker marker, const QString& date,
                                        const QString& fileName);

inline PictureId pictureIdOf(const Thumbnail& item)
{
    return {item.PatientNr, item.LopNr};
}

} // namespace orvand
