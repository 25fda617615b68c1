/*
 * Finds the videos in a grid that are marked as not stored, and drops them from it once the user
 * agrees.
 */
#include "archive/commands/UnsavedVideos.h"

#include "archive/grid/ThumbnailGrid.h"
#include "core/prompts/Prompts.h"

namespace orvand {

namespace {

bool isUnsavedVideo(const Thumbnail& item)
{
    return item.marker == Marker::NewVideo;
}

} // namespace

bool hasUnsavedVideos(const ThumbnailGrid& grid)
{
    return std::ranges::any_of(grid.items(), isUnsavedVideo);
}

bool giveUpUnsavedVideos(ThumbnailGrid& grid)
{
    if (!hasUnsavedVideos(grid))
        return true;
    // Any answer but Yes leaves the grid as it was, and the caller must then stop.
    if (AskYesNo("Det finns videor som inte är sparade! Dubbelklicka på en rosa video för att spara den.\r\r"
                 "Vill du fortsätta utan att spara?") != Answer::Yes)
        return false;
    grid.removeWhere(isUnsavedVideo);
    return true;
}

} // namespace orvand
