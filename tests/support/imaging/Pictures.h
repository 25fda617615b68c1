#pragma once
// Small pictures whose pixels are known, and reading a picture file with ImageMagick.

#include <QImage>

#include <ostream>

void PrintTo(const QImage& picture, std::ostream* out);

namespace orvand {

QImage flatPicture(int width, int height, QRgb colour);

/// Random colours, the same ones in every run.
QImage noisyPicture(int width, int height);

/// Smooth colour gradients that differ along both axes.
QImage gradientPicture(int width, int height);

/// From grey levels, row by row.
QImage greyLevels(int width, const QList<int>& levels);

/// The red channel, row by row.
QList<int> levelsOf(const QImage& picture);

/// The largest difference between two channel values; 256 when the sizes differ.
int largestDifference(const QImage& a, const QImage& b);

/// The 24-bit picture that ImageMagick sees in a file.
QImage readWithImageMagick(const QString& fileName);

} // namespace orvand
