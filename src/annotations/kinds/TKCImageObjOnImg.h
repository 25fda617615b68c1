#pragma once
// The older form of stamp, which is resized by its handles. Only old trailers hold these.

#include "annotations/kinds/Stamp.h"
#include "annotations/kinds/TKCBaseRECTObjOnImg.h"

namespace orvand {

class TKCImageObjOnImg
    : public AnnotationKind<TKCImageObjOnImg, TKCBaseRECTObjOnImg, AnnotationType::OldStamp>,
      public Stamp {
public:
    TKCImageObjOnImg() { ShowBorder = false; }

    std::optional<AnnotationHit> hitTest(QPoint point, const ViewTransform& view) const override;
    QString hint() const override { return stampHint(); }
    void SavePropsToBlob(PropertyWriter& out) const override;
    void LoadPropsFromBlob(PropertyReader& in) override;

private:
    void paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const override;
};

} // namespace orvand
