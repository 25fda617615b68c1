#include "annotations/model/AnnotationList.h"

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

AnnotationList& AnnotationList::operator=(AnnotationList other)
{
    objects_.swap(other.objects_);
    return *this;
}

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

void AnnotationList::translate(QPoint offset)
{
    forEach<TKCBaseObjOnImg>([&](auto& object) { object.bounds100.translate(offset); });
    forEach<PolylineAnnotation>([&](auto& line) { line.points.translate(offset); });
    forEach<TKCFreeMouseSampleObjOnImg>([&](auto& drawing) {
        for (FreeHandStroke& stroke : drawing.strokes)
            stroke.points.translate(offset);
    });
}

void AnnotationList::paint(QPainter& painter, const ViewTransform& view) const
{
    for (const auto& object : objects_)
        object->Paint(painter, view);
}

QImage AnnotationList::paintedOn(const QImage& picture) const
{
    QImage copy = picture.convertToFormat(QImage::Format_RGB32);
    if (!copy.isNull() && !isEmpty()) {
        QPainter painter(&copy);
        paint(painter);
    }
    return copy;
}

} // namespace orvand
