#pragma once
// A stamp from the site's library. It carries its own picture, so it outlives the library's row.

#include "annotations/kinds/Stamp.h"
#include "annotations/model/TKCBaseObjOnImg.h"

namespace orvand {

class TKCImage32ObjOnImg : public AnnotationKind<TKCImage32ObjOnImg, TKCBaseObjOnImg, AnnotationType::Stamp>,
                           public Stamp {
public:
    /// Between the size slider (-300 to 300) and SizeFactor (-70 to 300).
    static int sizeFactorOfSlider(int position);
    static int sliderOfSizeFactor(int sizeFactor);

    QRect bounds(const ViewTransform& view) const override;
    std::optional<AnnotationHit> hitTest(QPoint point, const ViewTransform& view) const override;
    void drag(const AnnotationHit& grabbed, QPoint movement, const ViewTransform& view) override;
    QString hint() const override { return stampHint(); }
    void SavePropsToBlob(PropertyWriter& out) const override;
    void LoadPropsFromBlob(PropertyReader& in) override;

    /// Percentage points added to the zoom. A negative value holds at 100 % and scales with the
    /// zoom, so that it never takes a stamp below 30 %.
    int SizeFactor = 0;

private:
    void paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const override;
    QRect storedBounds() const override;
};

} // namespace orvand
