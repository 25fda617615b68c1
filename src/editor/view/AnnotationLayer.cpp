/*
 * Holds the annotation list together with indices into it for the selected, front, hot and edited
 * object. Edits change the list, push the shared settings into it again through applySettings(),
 * and then tell listeners by signals. paint() follows bottomToTop() and hitTest() walks the same
 * order backwards, so the object painted on top is hit first.
 */
#include "editor/view/AnnotationLayer.h"

#include "annotations/kinds/TKCImage32ObjOnImg.h"

#include <numeric>

namespace orvand {

void AnnotationLayer::reset(AnnotationList objects, std::optional<Calibration> calibration)
{
    objects_ = std::move(objects);
    calibration_ = calibration;
    // The last stamp in the list decides: factors 3 and then 5 give 5.
    stampSizeFactor_ = 0;
    for (int i = 0; i < objects_.size(); ++i)
        if (const auto* stamp = dynamic_cast<const TKCImage32ObjOnImg*>(&objects_.at(i)))
            stampSizeFactor_ = stamp->SizeFactor;
    // Also applies the settings and emits the list and selection signals, but not changed().
    forgetIndices();
}

int AnnotationLayer::add(const TKCBaseObjOnImg& object)
{
    objects_.add(object);
    // Without this an object brought to the front earlier would still cover the new one.
    front_ = -1;
    applySettings();
    Q_EMIT listChanged();
    select(objects_.size() - 1);
    Q_EMIT changed();
    return objects_.size() - 1;
}

void AnnotationLayer::replace(int index, const TKCBaseObjOnImg& object)
{
    if (!holds(index))
        return;
    objects_.replace(index, object);
    // The new object may carry other settings than the layer's. Indices stay valid, so
    // listChanged() is not needed.
    applySettings();
    Q_EMIT changed();
}

void AnnotationLayer::modify(int index, const std::function<void(TKCBaseObjOnImg&)>& change)
{
    if (!holds(index))
        return;
    // The callback works on a clone, so the list is changed in replace() alone. For an index out
    // of range it is not called.
    const auto copy = objects_.at(index).clone();
    change(*copy);
    replace(index, *copy);
}

void AnnotationLayer::remove(int index)
{
    if (!holds(index))
        return;
    objects_.remove(index);
    forgetIndices();
    // Indices behind the removed object have shifted, hence the reset just before. An empty list
    // passes -1 here, which means no front and no selection.
    bringToFront(objects_.size() - 1);
    Q_EMIT changed();
}

void AnnotationLayer::removeAll()
{
    objects_ = {};
    forgetIndices();
    Q_EMIT changed();
}

void AnnotationLayer::transform(const QTransform& movement)
{
    if (movement.isIdentity())
        return;
    // Must precede the transformation: what a listener adds now is moved along with the rest.
    Q_EMIT aboutToMove();
    objects_.transform(movement);
    Q_EMIT repaintNeeded();
}

void AnnotationLayer::forgetIndices()
{
    selected_ = front_ = textBeingEdited_ = -1;
    hot_.reset();
    Q_EMIT objectsRemoved();
    applySettings();
    Q_EMIT listChanged();
    Q_EMIT selectionChanged();
}

void AnnotationLayer::select(int index)
{
    const int selected = holds(index) ? index : -1;
    // The signal is sent only when the index really changes, so selecting again from a listener
    // does not loop.
    if (std::exchange(selected_, selected) != selected)
        Q_EMIT selectionChanged();
}

void AnnotationLayer::bringToFront(int index)
{
    front_ = index;
    select(index);
    Q_EMIT repaintNeeded();
}

void AnnotationLayer::setCalibration(std::optional<Calibration> calibration)
{
    calibration_ = calibration;
    applySettings();
}

void AnnotationLayer::setHardVisability(bool on)
{
    hardVisability_ = on;
    applySettings();
}

void AnnotationLayer::setStampSizeFactor(int sizeFactor)
{
    stampSizeFactor_ = sizeFactor;
    applySettings();
}

void AnnotationLayer::applySettings()
{
    if (calibration_)
        objects_.setCalibration(*calibration_);
    objects_.setHardVisability(hardVisability_);
    objects_.setStampSizeFactor(stampSizeFactor_);
    Q_EMIT repaintNeeded();
}

void AnnotationLayer::setVisible(bool visible)
{
    if (std::exchange(visible_, visible) == visible)
        return;
    // A hidden layer has nothing under the mouse, and the old hit must not light up when it is
    // shown again.
    hot_.reset();
    Q_EMIT visibilityChanged(visible);
    Q_EMIT repaintNeeded();
}

QList<int> AnnotationLayer::bottomToTop() const
{
    QList<int> order(visible_ ? objects_.size() : 0);
    std::iota(order.begin(), order.end(), 0);
    // With four objects and front_ 1 the order is 0, 2, 3, 1. A front_ of -1 is not found and
    // changes nothing, as in the empty list of a hidden layer.
    if (order.removeOne(front_))
        order.append(front_);
    return order;
}

std::optional<LayerHit> AnnotationLayer::hitTest(QPoint point, const ViewTransform& view) const
{
    const QList<int> order = bottomToTop();
    for (auto index = order.rbegin(); index != order.rend(); ++index)
        if (const auto hit = objects_.at(*index).hitTest(point, view))
            return LayerHit{*index, *hit};
    return std::nullopt;
}

void AnnotationLayer::setHot(std::optional<LayerHit> hot)
{
    if (std::exchange(hot_, hot) != hot)
        Q_EMIT repaintNeeded();
}

void AnnotationLayer::setTextBeingEdited(int index)
{
    textBeingEdited_ = index;
    Q_EMIT repaintNeeded();
}

void AnnotationLayer::paint(QPainter& painter, const ViewTransform& view) const
{
    for (const int index : bottomToTop()) {
        PaintState state{.editingText = index == textBeingEdited_};
        if (hot_ && hot_->index == index)
            state.hot = hot_->hit;
        objects_.at(index).Paint(painter, view, state);
    }
}

} // namespace orvand
