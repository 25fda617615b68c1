#pragma once
// JPEG through libjpeg, which can decode at a half, a quarter or an eighth for a fraction of the work.

#include <QByteArray>
#include <QImage>

#include <functional>

namespace orvand {

/// Given the full size, answers 1, 2, 4 or 8.
using JpegReduction = std::function<int(QSize full)>;

/// The largest reduction that leaves a picture wider than `narrowest`.
int jpegReductionFor(int width, int narrowest);

/// A 24-bit picture. Throws EGraphicFormat.
QImage decodeJpeg(const QByteArray& bytes, const JpegReduction& reduction = {});

} // namespace orvand
