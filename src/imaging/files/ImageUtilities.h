#pragma once
// Small tests on pictures, names and colours that the archive, the editor and intake share.

#include <QColor>
#include <QImage>
#include <QString>

namespace orvand {

/// True for the extensions that the archive treats as pictures, DICOM files included.
bool IsImageFile(const QString& fileName);

bool IsBitmapBlack(const QImage& picture);

/// True for a text of at least 11 characters that looks like neither a path nor a picture file.
bool IsPlainName(const QString& text);

/// True for a text of nothing but digits and dots.
bool IsNumeric(const QString& text);

/// A colour for text drawn on `background`; both are stored colours (0x00BBGGRR).
quint32 ContrastColor(quint32 background);
QColor ContrastColor(const QColor& background);

} // namespace orvand
