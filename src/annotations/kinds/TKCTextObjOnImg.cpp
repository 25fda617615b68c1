/*
 * Paints a single line of text centred over the base class's box, and stores that text after the
 * base's fields.
 */
#include "annotations/kinds/TKCTextObjOnImg.h"

#include "annotations/geometry/Geometry.h"
#include "annotations/model/AnnotationText.h"
#include "annotations/storage/PropertyStream.h"

#include <QPainter>

namespace orvand {

namespace {
constexpr int kVersion = 1;
}

void TKCTextObjOnImg::paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const
{
    TKCBaseRECTObjOnImg::paintShape(painter, view, state);
    // Font and colour aren't stored for this kind, so a default AnnotationText supplies both. Only
    // the size can follow the zoom, through ScaleFontSize.
    const AnnotationText standard;
    painter.setFont(standard.font(ScaleFontSize ? view.scale : 1));
    painter.setPen(shown(standard.FontColor));
    painter.drawText(inset(bounds(view), 1), Qt::AlignCenter | Qt::TextSingleLine, Text);
}

void TKCTextObjOnImg::SavePropsToBlob(PropertyWriter& out) const
{
    TKCBaseRECTObjOnImg::SavePropsToBlob(out);
    out.writeInteger(kVersion);
    out.writeString(Text);
}

void TKCTextObjOnImg::LoadPropsFromBlob(PropertyReader& in)
{
    TKCBaseRECTObjOnImg::LoadPropsFromBlob(in);
    // Without a stored level of its own, the annotation keeps the default Text.
    if (readLevelVersion(in, kVersion) > 0)
        Text = in.readString();
}

} // namespace orvand
