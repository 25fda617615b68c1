#pragma once
// The picture source of a grey DICOM frame. Only the samples that are shown go through the window.

#include "editor/view/PictureSource.h"
#include "platform/dicom/pixels/DicomFrame.h"

namespace orvand {

class WindowedSource : public PictureSource {
public:
    WindowedSource(DicomFrame frame, DicomFrame::Lut lut) : frame_(std::move(frame)), lut_(std::move(lut)) {}

    QSize size() const override { return frame_.samples.size(); }
    QImage render(const QRectF& region, QSize target, bool smooth) const override;
    void renderInto(QImage& target, const QRectF& region, bool smooth, const RowsDone& done) const override;

private:
    DicomFrame frame_;
    DicomFrame::Lut lut_;
};

} // namespace orvand
