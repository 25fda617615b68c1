#pragma once
// The base of the annotations that are a box with a border. A box stays where it is while a
// frame is dragged, and takes the frame's place on release.

#include "annotations/model/TKCBaseObjOnImg.h"

namespace orvand {

class TKCBaseRECTObjOnImg : public TKCBaseObjOnImg {
public:
    enum BorderShape { RectangleShape = 1, RoundedShape = 2, EllipseShape = 4 };

    QRect bounds(const ViewTransform& view) const override;

    /// Where a drag would put the box, turned right way round when an edge crossed its opposite.
    QRect dragFrame(const AnnotationHit& grabbed, QPoint movement, const ViewTransform& view) const;

    std::optional<AnnotationHit> hitTest(QPoint point, const ViewTransform& view) const override;
    void drag(const AnnotationHit& grabbed, QPoint movement, const ViewTransform& view) override;
    void SavePropsToBlob(PropertyWriter& out) const override;
    void LoadPropsFromBlob(PropertyReader& in) override;

    int KCObjStyle = RectangleShape; ///< any other value draws no border
    bool ShowBorder = true;
    // Ordinals that are stored but never drawn.
    int KCBalloonTipPosition = 0;
    int KCBalloonTipDirection = 0;

protected:
    using TKCBaseObjOnImg::TKCBaseObjOnImg;

    void paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const override;
    /// View pixels per stored pixel of the box's size.
    virtual double sizeScale(const ViewTransform& view) const { return view.scale; }
};

} // namespace orvand
