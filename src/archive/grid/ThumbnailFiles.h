#pragma once
// Finds, decodes and, when asked to, makes the small picture of a file. Safe on any thread.

#include "archive/grid/Thumbnail.h"

namespace orvand {

struct ThumbnailRequest {
    QString fileName;
    QString thumbFileName;
    bool video = false;
    bool writeSideFile = false;
    /// Decodes the picture itself, however large, and not its side file.
    bool fullSize = false;
    /// The picture is scaled to fit this many device pixels.
    QSize box;
};

struct ThumbnailResult {
    enum class State { Loaded, NoPreview, Missing, Failed };

    State state = State::NoPreview;
    QImage picture;
    QString reason;
};

ThumbnailResult loadThumbnail(const ThumbnailRequest& request);

/// The picture to show for a result: the real one, or a text that says why there is none.
/// It translates, so it belongs on the interface thread.
QImage pictureOrPlaceholder(const ThumbnailRequest& request, const ThumbnailResult& result);

} // namespace orvand
