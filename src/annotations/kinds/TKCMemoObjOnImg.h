#pragma once
// A box of wrapped text. Its corner follows the picture; its width stays the same on the screen
// at every zoom, and its height follows the text.

#include "annotations/kinds/TKCBaseRECTObjOnImg.h"
#include "annotations/model/AnnotationText.h"

namespace orvand {

class TKCMemoObjOnImg : public AnnotationKind<TKCMemoObjOnImg, TKCBaseRECTObjOnImg, AnnotationType::Memo> {
public:
    QRect bounds(const ViewTransform& view) const override;
    std::optional<AnnotationHit> hitTest(QPoint point, const ViewTransform& view) const override;
    void drag(const AnnotationHit& grabbed, QPoint movement, const ViewTransform& view) override;
    AnnotationText* editableText() override { return &text; }
    QRect textArea(const ViewTransform& view) const override;
    void SavePropsToBlob(PropertyWriter& out) const override;
    void LoadPropsFromBlob(PropertyReader& in) override;

    AnnotationText text;

private:
    void paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const override;
    double sizeScale(const ViewTransform&) const override { return 1; }
    QRect storedBounds() const override { return bounds({}); }
    double fontScale(const ViewTransform& view) const { return ScaleFontSize ? view.scale : 1; }
    int margin() const { return BorderAreaWidth + 1; }
};

} // namespace orvand
