#pragma once
// The annotations of one picture, from the bottom one to the top one. A copy is independent
// of its source, so a list can be saved or printed while the user goes on drawing.

#include "annotations/model/TKCBaseObjOnImg.h"

#include <QImage>
#include <QTransform>

#include <vector>

namespace orvand {

struct Calibration;

class AnnotationList {
public:
    AnnotationList() = default;
    AnnotationList(const AnnotationList& other);
    AnnotationList(AnnotationList&&) = default;
    AnnotationList& operator=(AnnotationList other);

    int size() const { return int(objects_.size()); }
    bool isEmpty() const { return objects_.empty(); }
    TKCBaseObjOnImg& at(int index) { return *objects_.at(index); }
    const TKCBaseObjOnImg& at(int index) const { return *objects_.at(index); }

    void add(const TKCBaseObjOnImg& object) { objects_.push_back(object.clone()); }
    void replace(int index, const TKCBaseObjOnImg& object) { objects_.at(index) = object.clone(); }
    void remove(int index);

    /// The picture's zoom is not stored with a measurement: call this after every load.
    void setCalibration(const Calibration& calibration);
    /// Puts the measurements' labels on filled boxes.
    void setHardVisability(bool on);
    void setStampSizeFactor(int sizeFactor);
    /// Follows the picture's pixels. Texts and stamps stay upright and keep their size.
    void transform(const QTransform& movement);
    /// By so many image pixels, for a picture that is cropped.
    void translate(QPoint offset);
    bool hasMeasurement() const;

    /// For a thumbnail or a page, scale the painter and keep the default transform: lines and
    /// texts then shrink with the picture.
    void paint(QPainter& painter, const ViewTransform& view = {}) const;

    /// A 24-bit copy of the picture with the annotations burnt in at 100 %.
    QImage paintedOn(const QImage& picture) const;

private:
    template <class Kind, class Action>
    void forEach(Action action);

    std::vector<std::unique_ptr<TKCBaseObjOnImg>> objects_;
};

/// What could be read of stored annotations. The objects before a damaged one are kept.
struct LoadedAnnotations {
    AnnotationList objects;
    QString error; ///< empty when everything was read
};

} // namespace orvand
