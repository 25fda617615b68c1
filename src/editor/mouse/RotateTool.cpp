/*
 * Previews a rotation in the view and hands the document the finished picture once. A press keeps
 * the unturned picture, each move shows it through a TurnedSource at the new angle, and the
 * release computes the result from the same centre and angle. A non-null unturned_ marks a drag in
 * progress, and mouseLost() ends it.
 */
#include "editor/mouse/RotateTool.h"

#include "editor/document/EditorDocument.h"
#include "editor/mouse/MouseEffect.h"
#include "editor/view/TMagnifierImage.h"
#include "imaging/pixels/Geometry.h"
#include "imaging/pixels/Movement.h"

#include <QPainter>

namespace orvand {
namespace {

class TurnedSource : public PictureSource {
public:
    TurnedSource(QImage picture, QPoint centre, int degrees)
        : picture_(std::move(picture)), centre_(centre), degrees_(degrees)
    {
    }

    QSize size() const override { return picture_.size(); }

    QImage render(const QRectF& region, QSize target, bool) const override
    {
        QImage result(target, QImage::Format_RGB32);
        result.fill(Qt::black);
        QPainter painter(&result);
        painter.scale(target.width() / region.width(), target.height() / region.height());
        // The painter applies these steps to the picture in reverse: centre to the origin, turn,
        // move into the region, scale to the target.
        painter.translate(centre_ - region.topLeft());
        painter.rotate(degrees_);
        painter.drawImage(-centre_, picture_);
        return result;
    }

private:
    QImage picture_;
    QPointF centre_;
    int degrees_;
};

} // namespace

bool RotateTool::mousePress(const QMouseEvent& event)
{
    // A further button during a drag is swallowed, so the start point and the kept picture stay.
    if (!unturned_.isNull())
        return true;
    const bool bothButtons = event.buttons() == (Qt::LeftButton | Qt::RightButton);
    if (!document_.pixelsEditable() || !(bothButtons || effect_.is(TUlvEftType::ulveftRotate)))
        return false;
    effect_.choose(TUlvEftType::ulveftRotate);
    unturned_ = document_.picture();
    centre_ = view().GetBitmapPoint(event.pos());
    pressedX_ = event.pos().x();
    degrees_ = 0;
    return true;
}

bool RotateTool::mouseMove(const QMouseEvent& event)
{
    if (unturned_.isNull())
        return false;
    // Moving left gives positive angles, and the division drops the remainder: from x 300 to 289
    // is 11 pixels, so 5 degrees.
    degrees_ = (pressedX_ - event.pos().x()) / 2;
    view().setSource(std::make_shared<TurnedSource>(unturned_, centre_, degrees_));
    return true;
}

bool RotateTool::mouseRelease(const QMouseEvent&)
{
    const QImage picture = unturned_;
    // Clears unturned_, hence the copy above, and gives the view the document's source back before
    // setPicture() replaces it.
    mouseLost();
    if (!picture.isNull() && degrees_ != 0)
        document_.setPicture(RotateBitmap(picture, degrees_, centre_, false, qRgb(0, 0, 0)),
                             turnMovement(picture.size(), picture.size(), degrees_, centre_));
    return !picture.isNull();
}

void RotateTool::mouseLost()
{
    if (!std::exchange(unturned_, {}).isNull())
        view().setSource(document_.source());
}

} // namespace orvand
