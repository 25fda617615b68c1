/*
 * Holds what all annotation kinds share: the frame around painting and the base record of the
 * stored properties. Paint prepares the painter, leaves the shape to paintShape and restores the
 * painter. Saving and loading must keep the same field order, because fields are recognised by
 * position alone.
 */
#include "annotations/model/TKCBaseObjOnImg.h"

#include "annotations/model/AnnotationKinds.h"
#include "annotations/paint/Drawing.h"
#include "annotations/storage/BlobValues.h"

#include <QPainter>

namespace orvand {

namespace {
constexpr int kVersion = 1;
constexpr int kUnscaledPercent = 100;
} // namespace

// Each type needs its entry in the kinds table, since the result is used without a null check. The
// class name serves as caption until another is set or loaded.
TKCBaseObjOnImg::TKCBaseObjOnImg(AnnotationType type) : Caption(findAnnotationKind(type)->className) {}

QString TKCBaseObjOnImg::className() const
{
    return findAnnotationKind(type())->className;
}

void TKCBaseObjOnImg::Paint(QPainter& painter, const ViewTransform& view, const PaintState& state) const
{
    painter.save();
    beginDrawing(painter);
    painter.setPen(drawingPen(shown(ForegroundColor), penWidth(view)));
    paintShape(painter, view, state);
    painter.restore();
}

void TKCBaseObjOnImg::SavePropsToBlob(PropertyWriter& out) const
{
    out.writeInteger(kVersion);
    writeBounds(out, storedBounds()); // the bounds on screen, which readers pass over
    out.writeInteger(BorderAreaWidth);
    writeColor(out, ForegroundColor);
    out.writeInteger(lineWidth_);
    out.writeString(Caption);
    writeBounds(out, storedBounds());
    out.writeInteger(kUnscaledPercent);
    out.writeBoolean(ScaleFontSize);
    out.writeBoolean(ScaleLineWidth);
}

void TKCBaseObjOnImg::LoadPropsFromBlob(PropertyReader& in)
{
    // With version 0 or below nothing more is read and the fields keep their defaults. A higher
    // version is read like the current one.
    if (readLevelVersion(in, kVersion) <= 0)
        return;
    readBounds(in);
    BorderAreaWidth = readCoordinate(in);
    ForegroundColor = readColor(in);
    lineWidth_ = readCoordinate(in);
    Caption = in.readString();
    bounds100 = readBounds(in);
    in.readInteger(); // the zoom at the time of saving
    ScaleFontSize = in.readBoolean();
    ScaleLineWidth = in.readBoolean();
}

int TKCBaseObjOnImg::readLevelVersion(PropertyReader& in, int ownVersion)
{
    const int version = in.readInteger();
    // The flag is only ever added to, so one differing level marks the whole object, whatever the
    // levels after it hold.
    savedByOtherVersion_ |= version != ownVersion;
    return version;
}

int TKCBaseObjOnImg::penWidth(const ViewTransform& view) const
{
    // With scaling on, width 3 at scale 0.5 gives 1.5, rounded to 2. Width 1 at 0.25 gives 0,
    // which drawingPen raises to 1.
    return ScaleLineWidth ? roundHalfEven(lineWidth_ * view.scale) : lineWidth_;
}

} // namespace orvand
