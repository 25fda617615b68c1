/*
 * Translates one user style into the differing fields of each annotation kind, and back again. The
 * apply methods write to the object passed in and return false, leaving it untouched, when its
 * kind lacks the setting. takeFrom() reads the same fields in the other direction, so a style
 * taken from an object and applied again gives equal colours.
 */
#include "editor/tools/DrawingStyle.h"

#include "annotations/kinds/TKCFreeMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"

namespace orvand {

namespace {

bool isDrawnWithLines(const TKCBaseObjOnImg& object)
{
    return dynamic_cast<const PolylineAnnotation*>(&object) || object.type() == AnnotationType::FreeHand;
}

} // namespace

bool DrawingStyle::applyColors(TKCBaseObjOnImg& object) const
{
    // The two colours trade places for objects with text: the letters take the foreground, and the
    // object's own ForegroundColor takes the background. This must be tested before the line
    // kinds, since an object that is both would otherwise be coloured as a plain line.
    if (AnnotationText* text = object.editableText()) {
        text->FontColor = foreground;
        object.ForegroundColor = background;
        return true;
    }
    if (!isDrawnWithLines(object))
        return false;
    object.ForegroundColor = foreground;
    if (auto* measurement = dynamic_cast<TKCMeasureMouseSampleObjOnImg*>(&object)) {
        measurement->StartPointColor = measurement->EndPointColor = background;
        measurement->TipsFollowForegroundColor = false;
    } else if (auto* drawing = dynamic_cast<TKCFreeMouseSampleObjOnImg*>(&object)) {
        drawing->RightMouseBtnColor = background;
    }
    return true;
}

bool DrawingStyle::applyLineWidth(TKCBaseObjOnImg& object) const
{
    if (!isDrawnWithLines(object))
        return false;
    object.setLineWidth(lineWidth);
    return true;
}

bool DrawingStyle::applyFont(TKCBaseObjOnImg& object) const
{
    AnnotationText* text = object.editableText();
    if (!text)
        return false;
    text->FontName = fontName;
    text->FontSize = fontSize;
    return true;
}

void DrawingStyle::takeFrom(const TKCBaseObjOnImg& object)
{
    if (const AnnotationText* text = object.editableText()) {
        foreground = text->FontColor.color();
        background = object.ForegroundColor.color();
        fontName = text->FontName;
        fontSize = text->FontSize;
    } else if (isDrawnWithLines(object)) {
        foreground = object.ForegroundColor.color();
    } else {
        return;
    }
    // Reached for text objects as well as line kinds; only an object that is neither has already
    // returned, leaving the style as it was.
    lineWidth = object.LineWidth();
    if (const auto* measurement = dynamic_cast<const TKCMeasureMouseSampleObjOnImg*>(&object))
        background = measurement->StartPointColor.color();
    else if (const auto* drawing = dynamic_cast<const TKCFreeMouseSampleObjOnImg*>(&object))
        background = drawing->RightMouseBtnColor.color();
}

} // namespace orvand
