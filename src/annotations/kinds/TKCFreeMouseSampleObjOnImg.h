#pragma once
// Free-hand drawing: any number of strokes, each with its own colour and width.

#include "annotations/model/TKCBaseObjOnImg.h"

#include <vector>

namespace orvand {

struct FreeHandStroke {
    QPolygon points; ///< in image pixels
    AnnotationColor Color;
    int PenWidth = 1;
    int ScalingFactor = 100; ///< the zoom in percent when it was drawn; only stored

    void paint(QPainter& painter, const ViewTransform& view, const QColor& color) const;
};

class TKCFreeMouseSampleObjOnImg
    : public AnnotationKind<TKCFreeMouseSampleObjOnImg, TKCBaseObjOnImg, AnnotationType::FreeHand> {
public:
    /// False when there is no such stroke.
    bool removeStroke(int index);

    std::optional<AnnotationHit> hitTest(QPoint point, const ViewTransform& view) const override;
    void drag(const AnnotationHit& grabbed, QPoint movement, const ViewTransform& view) override;
    void SavePropsToBlob(PropertyWriter& out) const override;
    void LoadPropsFromBlob(PropertyReader& in) override;

    std::vector<FreeHandStroke> strokes;
    AnnotationColor RightMouseBtnColor;

private:
    void paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const override;
};

} // namespace orvand
