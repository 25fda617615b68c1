// Black pictures with a text, drawn where the real picture cannot be had. They carry a mark, so
// that one is never saved over a patient's picture.
#pragma once

#include <QImage>

namespace orvand {

inline constexpr QSize kIconPlaceholderSize{105, 92};
inline constexpr QSize kFullPlaceholderSize{450, 400};

QImage noPreviewPlaceholder(QImage::Format format = QImage::Format_RGB32);
QImage notFetchedPlaceholder(QImage::Format format = QImage::Format_RGB32);

/// The text is drawn as given. A side of 0 becomes that of kFullPlaceholderSize.
QImage textPlaceholder(const QString& text, QSize size = kIconPlaceholderSize,
                       QImage::Format format = QImage::Format_RGB32);

/// The mark survives copying and format conversion.
bool isPlaceholder(const QImage& picture);

} // namespace orvand
