/*
 * Lays out, paints and stores a box whose height is worked out from its text. Every use of the box
 * goes through bounds, which measures the text again for the given view, so painting and hit
 * testing agree after an edit or a zoom.
 */
#include "annotations/kinds/TKCMemoObjOnImg.h"

#include "annotations/geometry/Geometry.h"
#include "annotations/storage/PropertyStream.h"

namespace orvand {

namespace {
constexpr int kVersion = 1;
}

QRect TKCMemoObjOnImg::bounds(const ViewTransform& view) const
{
    // Only the position and width of the base's box survive. With a margin of 6, a box 200 wide
    // wraps its text at 188, and text 40 high makes it 40 + 18 = 58 high.
    QRect box = TKCBaseRECTObjOnImg::bounds(view);
    // One margin above the text and two below it.
    box.setHeight(text.height(box.width() - 2 * margin(), fontScale(view)) + 3 * margin());
    return box;
}

QRect TKCMemoObjOnImg::textArea(const ViewTransform& view) const
{
    return inset(bounds(view), margin());
}

std::optional<AnnotationHit> TKCMemoObjOnImg::hitTest(QPoint point, const ViewTransform& view) const
{
    // Asked before the base class, so a point over the text counts as text and not as the box.
    if (textArea(view).contains(point))
        return AnnotationHit{AnnotationHit::Part::Text};
    return TKCBaseRECTObjOnImg::hitTest(point, view);
}

void TKCMemoObjOnImg::drag(const AnnotationHit& grabbed, QPoint movement, const ViewTransform& view)
{
    // Grabbing the text doesn't move the memo; other parts drag as in the base class.
    if (grabbed.part != AnnotationHit::Part::Text)
        TKCBaseRECTObjOnImg::drag(grabbed, movement, view);
}

void TKCMemoObjOnImg::paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const
{
    TKCBaseRECTObjOnImg::paintShape(painter, view, state);
    if (!state.editingText)
        text.paint(painter, textArea(view), shown(text.FontColor), fontScale(view));
}

void TKCMemoObjOnImg::SavePropsToBlob(PropertyWriter& out) const
{
    TKCBaseRECTObjOnImg::SavePropsToBlob(out);
    out.writeInteger(kVersion);
    text.save(out);
}

void TKCMemoObjOnImg::LoadPropsFromBlob(PropertyReader& in)
{
    TKCBaseRECTObjOnImg::LoadPropsFromBlob(in);
    if (readLevelVersion(in, kVersion) > 0)
        text.load(in);
}

} // namespace orvand
