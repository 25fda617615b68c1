/*
 * Owns a picture's annotations as separate heap objects and applies changes to those of a given
 * kind. Copying clones the objects through add, so two lists share none. Changes to a kind go
 * through forEach, which selects by dynamic type and therefore also reaches classes derived from
 * the named one. Painting follows the list order, so a later object covers an earlier one.
 */
#include "annotations/model/AnnotationList.h"

#include "annotations/kinds/TKCArrowMemoMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCFreeMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCImage32ObjOnImg.h"
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"

#include <QPainter>

namespace orvand {

AnnotationList::AnnotationList(const AnnotationList& other)
{
    for (const auto& object : other.objects_)
        add(*object);
}

// The parameter is already a separate list when the swap happens, so a clone that throws leaves
// this list as it was, and assigning a list to itself works.
AnnotationList& AnnotationList::operator=(AnnotationList other)
{
    objects_.swap(other.objects_);
    return *this;
}

// An index out of range is ignored here, whereas at and replace throw for one.
void AnnotationList::remove(int index)
{
    if (index >= 0 && index < size())
        objects_.erase(objects_.begin() + index);
}

template <class Kind, class Action>
void AnnotationList::forEach(Action action)
{
    for (const auto& object : objects_)
        if (auto* found = dynamic_cast<Kind*>(object.get()))
            action(*found);
}

void AnnotationList::setCalibration(const Calibration& calibration)
{
    forEach<TKCMeasureMouseSampleObjOnImg>([&](auto& measurement) { measurement.calibration = calibration; });
}

void AnnotationList::setHardVisability(bool on)
{
    forEach<TKCMeasureMouseSampleObjOnImg>([&](auto& measurement) { measurement.HardVisability = on; });
}

void AnnotationList::setStampSizeFactor(int sizeFactor)
{
    forEach<TKCImage32ObjOnImg>([&](auto& stamp) { stamp.SizeFactor = sizeFactor; });
}

void AnnotationList::transform(const QTransform& movement)
{
    const auto moved = [&](QPoint point) { return ViewTransform::rounded(movement.map(QPointF(point))); };
    const auto moveAll = [&](QPolygon& points) { std::ranges::transform(points, points.begin(), moved); };
    // A box moves by the shift of its centre and keeps its size. If the movement doubles
    // coordinates, a 20 x 10 box at (10,10) has its centre go from (19,14) to (38,28), so it lands
    // at (29,24). Kinds with empty bounds are passed over; their points are moved below.
    forEach<TKCBaseObjOnImg>([&](auto& object) {
        if (const QRect box = object.bounds({}); !box.isEmpty())
            object.bounds100.translate(moved(box.center()) - box.center());
    });
    forEach<PolylineAnnotation>([&](auto& line) { moveAll(line.points); });
    forEach<TKCFreeMouseSampleObjOnImg>([&](auto& drawing) {
        for (FreeHandStroke& stroke : drawing.strokes)
            moveAll(stroke.points);
    });
    // A pure shift leaves an arrow and its box in the same relation, so the corner is chosen again
    // only when the movement also scales, turns or mirrors. This must follow the moves above, as
    // it works on the new positions.
    if (movement.type() > QTransform::TxTranslate)
        forEach<TKCArrowMemoMouseSampleObjOnImg>([](auto& arrow) { arrow.chooseConnectCorner({}); });
}

void AnnotationList::translate(QPoint offset)
{
    transform(QTransform::fromTranslate(offset.x(), offset.y()));
}

bool AnnotationList::hasMeasurement() const
{
    return std::ranges::find(objects_, AnnotationType::Measurement, &TKCBaseObjOnImg::type) != objects_.end();
}

void AnnotationList::paint(QPainter& painter, const ViewTransform& view) const
{
    for (const auto& object : objects_)
        object->Paint(painter, view);
}

QImage AnnotationList::paintedOn(const QImage& picture) const
{
    // The conversion may share pixels with the picture until the painter writes; Qt then detaches
    // the copy, so the picture stays unchanged. A null picture stays null and gets no painter.
    QImage copy = picture.convertToFormat(QImage::Format_RGB32);
    if (!copy.isNull() && !isEmpty()) {
        QPainter painter(&copy);
        paint(painter);
    }
    return copy;
}

} // namespace orvand
