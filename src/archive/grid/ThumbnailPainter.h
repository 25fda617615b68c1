#pragma once
// Draws one thumbnail into a rectangle. The grid uses it for its cells; any other widget may too.

#include "archive/grid/Thumbnail.h"

#include <QRect>

class QPainter;

namespace orvand {

/// The dark, quiet ground that pictures are shown on, and text that does not compete with them.
inline constexpr QColor kSurroundColor(0x23, 0x26, 0x2b);
inline constexpr QColor kQuietTextColor(0x8a, 0x91, 0x9b);

struct ThumbnailLayout {
    QRect topLabel;
    QRect picture;
    QRect bottomLabel;
};

ThumbnailLayout thumbnailLayout(const Thumbnail& item, const QRect& cell);

/// A null `picture` leaves the picture area empty, as it is while the file is being decoded.
void paintThumbnail(QPainter& painter, const QRect& cell, const Thumbnail& item, const QImage& picture,
                    bool hovered = false);

/// The picture area alone: the marker's frame and the picture in it.
void paintThumbnailPicture(QPainter& painter, QRect area, const Thumbnail& item, const QImage& picture);

/// Centred and in proportion.
void paintFitted(QPainter& painter, const QRect& area, const QImage& picture);

} // namespace orvand
