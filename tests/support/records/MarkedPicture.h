#pragma once
// Pictures that say who they are, so that a lost, mixed-up or half-written file shows.

#include <QImage>

namespace orvand {

/// Noise that differs for every token and version.
QImage markedPicture(int token, int version);

} // namespace orvand
