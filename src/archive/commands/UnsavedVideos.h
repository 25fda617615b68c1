#pragma once
// A pink thumbnail may show the only copy of a recording, so it does not leave the grid unasked.

namespace orvand {

class ThumbnailGrid;

bool hasUnsavedVideos(const ThumbnailGrid& grid);

/// Asks when there are any, and removes them on yes. False when the user wants to keep them.
bool giveUpUnsavedVideos(ThumbnailGrid& grid);

} // namespace orvand
