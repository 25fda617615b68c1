#pragma once
// The automatic manipulation of an image type: a fixed batch of operations chosen by the bits of
// a stored number.

#include "imaging/pixels/PixelTypes.h"

#include <QTransform>

class QWidget;

namespace orvand {

/// The bit that turns a picture grey; its callers also store the result as grey.
inline constexpr int kGreyImageOperation = 0x80000;

/// Applies the operations from the lowest bit up; bit 0 selects nothing. A progress panel covers
/// `form` meanwhile; without one this may run on any thread. A failure throws an Error whose text
/// is ready to show.
QImage ApplyImageOperations(const QImage& source, int flags, QWidget* form = nullptr);

/// Where those operations take the points of a picture of this size.
QTransform movementOfImageOperations(QSize size, int flags);

} // namespace orvand
