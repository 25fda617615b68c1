#pragma once
// One centred line of text in a box. Only old trailers hold these.

#include "annotations/kinds/TKCBaseRECTObjOnImg.h"

namespace orvand {

class TKCTextObjOnImg : public AnnotationKind<TKCTextObjOnImg, TKCBaseRECTObjOnImg, AnnotationType::Text> {
public:
    void SavePropsToBlob(PropertyWriter& out) const override;
    void LoadPropsFromBlob(PropertyReader& in) override;

    QString Text = "Test Text";

private:
    void paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const override;
};

} // namespace orvand
