#pragma once
// An arrow with a box of text on its second point. The box hangs on that point by one of its
// handles, on the side away from the first point, and keeps its size on the screen at every zoom.

#include "annotations/geometry/GrabHandles.h"
#include "annotations/kinds/TippedAnnotation.h"
#include "annotations/model/AnnotationText.h"

namespace orvand {

class TKCArrowMemoMouseSampleObjOnImg
    : public AnnotationKind<TKCArrowMemoMouseSampleObjOnImg, TippedAnnotation, AnnotationType::ArrowMemo> {
public:
    TKCArrowMemoMouseSampleObjOnImg();

    QRect textRect(const ViewTransform& view) const;
    TKCBorderPosition connectCorner() const { return connectCorner_; }
    /// Moves the box to the side of the second point that is away from the first.
    void chooseConnectCorner(const ViewTransform& view);

    int mostPoints() const override { return 2; }
    void finishAdding(const ViewTransform& view) override { chooseConnectCorner(view); }
    std::optional<AnnotationHit> hitTest(QPoint point, const ViewTransform& view) const override;
    void drag(const AnnotationHit& grabbed, QPoint movement, const ViewTransform& view) override;
    AnnotationText* editableText() override { return &text; }
    QRect textArea(const ViewTransform& view) const override;
    void SavePropsToBlob(PropertyWriter& out) const override;
    void LoadPropsFromBlob(PropertyReader& in) override;

    AnnotationText text;

private:
    void paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const override;
    void resizeBox(TKCBorderPosition handle, QPoint movement, const ViewTransform& view);

    TKCBorderPosition connectCorner_ = TKCBorderPosition::bpNone;
    int boxWidth_ = 100;
};

} // namespace orvand
