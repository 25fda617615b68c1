/*
 * Treats the main view as the master and derives the other two from it. Changes of the main view,
 * mouse moves, wheel steps and resizes all end in follow(), which sets the magnifier's factor and
 * centre, reframes the overview and announces new status texts. Picture and smoothing settings are
 * instead handed to each view that is present.
 */
#include "editor/tools/LinkedViews.h"

#include "core/util/Formats.h"
#include "editor/view/TMagnifierImage.h"

namespace orvand {

LinkedViews::LinkedViews(TMagnifierImage& mainView) : WheelZoomTool(mainView, Smallest::Fit)
{
    mainView.installEventFilter(this);
    connect(&mainView, &TMagnifierImage::viewChanged, this, &LinkedViews::follow);
    connect(&mainView, &TMagnifierImage::mouseMoved, this, [this](QPoint point) {
        mouse_ = point;
        follow();
    });
}

void LinkedViews::setMagnifier(TMagnifierImage* magnifier)
{
    magnifier_ = magnifier;
    adopt(magnifier);
}

void LinkedViews::setOverview(TMagnifierImage* overview)
{
    overview_ = overview;
    adopt(overview);
}

void LinkedViews::adopt(TMagnifierImage* other)
{
    if (!other)
        return;
    // A view that joins late gets the main view's picture and smoothing before follow() positions
    // it.
    other->setSource(view().source());
    other->setSmooth(view().smooth());
    other->installEventFilter(this);
    follow();
}

QList<TMagnifierImage*> LinkedViews::views() const
{
    // The main view comes last: its change makes the others follow.
    QList<TMagnifierImage*> all{magnifier_, overview_, &view()};
    // Views that were never set, or have been destroyed since, are null in their QPointer and drop
    // out here.
    all.removeAll(nullptr);
    return all;
}

void LinkedViews::setSource(const std::shared_ptr<const PictureSource>& source)
{
    for (TMagnifierImage* each : views())
        each->setSource(source);
}

void LinkedViews::refreshPicture()
{
    for (TMagnifierImage* each : views())
        each->refreshPicture();
}

void LinkedViews::setSmooth(bool smooth)
{
    for (TMagnifierImage* each : views())
        each->setSmooth(smooth);
}

void LinkedViews::UpdateBitmapUsers()
{
    showCentred(view().fitFactor());
}

void LinkedViews::ResetFactor()
{
    showCentred(1);
}

void LinkedViews::showCentred(double factor)
{
    // Only the shown factor returns to the standard; the tuned one is kept. If the user had tuned
    // it to 3, the magnifier shows 2 after this, and the next wheel step brings back 3. It is set
    // before the view changes, so that a follow() caused by the change already uses it.
    shownRelativeFactor_ = kStandardRelativeFactor;
    view().showCentred(factor);
    follow();
}

bool LinkedViews::wheel(const WheelStep& step)
{
    // Without Ctrl the base tool zooms the main view. With Ctrl only the magnifier's relative
    // factor changes: away from the user divides it by kStep, but never below the main view's fit
    // factor, and towards the user multiplies it, unless the result would reach kLimit.
    if (!step.modifiers.testFlag(Qt::ControlModifier))
        WheelZoomTool::wheel(step);
    else if (!step.towardsUser)
        relativeFactor_ = std::max(view().fitFactor(), relativeFactor_ / kStep);
    else if (relativeFactor_ * kStep < kLimit)
        relativeFactor_ *= kStep;
    shownRelativeFactor_ = relativeFactor_;
    mouse_ = step.position;
    follow();
    return true;
}

void LinkedViews::follow()
{
    if (magnifier_) {
        // The magnifier's factor is relative to the main view: 0.5 there and a shown factor of 2
        // give 1. Until a mouse position is known, the main view's centre is magnified.
        magnifier_->SetFactor(view().GetFactor() * shownRelativeFactor_);
        magnifier_->SetPortCenter(mouse_ ? view().transform().toImage(QPointF(*mouse_))
                                         : view().GetPortCenter());
    }
    if (overview_) {
        overview_->fit();
        overview_->SetViewPortRect(view().GetBitmapPort());
    }
    Q_EMIT statusChanged();
}

QStringList LinkedViews::statusTexts() const
{
    const QString pair = "%1x%2";
    // Before the first mouse position the point is given as 0x0.
    const QPoint point = mouse_ ? view().GetBitmapPoint(*mouse_) : QPoint();
    const double factor = view().GetFactor();
    return {view().source() ? pair.arg(view().GetBitmapWidth()).arg(view().GetBitmapHeight()) : QString(),
            pair.arg(point.x()).arg(point.y()),
            QString("Huvudbild %1x Förstoringsglas %2x")
                .arg(formatFixed(factor, 2), formatFixed(factor * shownRelativeFactor_, 2))};
}

bool LinkedViews::eventFilter(QObject* watched, QEvent* event)
{
    // The result is false on every path, so the watched widget still handles its own resize. A
    // resized main view is fitted anew, which discards the user's zoom; a resized magnifier or
    // overview is only realigned.
    if (event->type() != QEvent::Resize || !hasView())
        return false;
    if (watched == &view())
        UpdateBitmapUsers();
    else
        follow();
    return false;
}

} // namespace orvand
