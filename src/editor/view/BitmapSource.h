#pragma once
// The picture source of a finished bitmap.

#include "editor/view/PictureSource.h"

namespace orvand {

class BitmapSource : public PictureSource {
public:
    explicit BitmapSource(const QImage& bitmap) : bitmap_(bitmap.convertToFormat(QImage::Format_RGB32)) {}

    QSize size() const override { return bitmap_.size(); }
    QImage render(const QRectF& region, QSize target, bool smooth) const override;

private:
    QImage bitmap_;
};

} // namespace orvand
