#pragma once
// The annotations of the open picture while they are edited: the list, which one is selected or
// under the mouse, and the settings that hold for all of them.

#include "annotations/calibration/Calibration.h"
#include "annotations/model/AnnotationList.h"

#include <QObject>

#include <functional>

namespace orvand {

struct LayerHit {
    int index = 0;
    AnnotationHit hit;

    bool operator==(const LayerHit&) const = default;
};

class AnnotationLayer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// For another picture, whose calibration replaces the previous one's. The stamp size becomes
    /// that of its stamps, or 0. This is no change by the user.
    void reset(AnnotationList objects, std::optional<Calibration> calibration);
    /// With the layer's calibration, labels and stamp size applied: ready to be saved or painted.
    const AnnotationList& objects() const { return objects_; }

    /// Selects the new object and returns its index.
    int add(const TKCBaseObjOnImg& object);
    void replace(int index, const TKCBaseObjOnImg& object);
    void modify(int index, const std::function<void(TKCBaseObjOnImg&)>& change);
    /// Selects the last of the remaining objects.
    void remove(int index);
    void removeAll();
    /// Follows a picture whose pixels move. The annotations themselves do not count as changed.
    void transform(const QTransform& movement);

    /// -1 for none.
    int selected() const { return selected_; }
    void select(int index);
    /// Selects an object and puts it on top for painting and hitting. The list keeps its order.
    void bringToFront(int index);

    std::optional<Calibration> calibration() const { return calibration_; }
    /// Without a calibration the measurements keep the one they have.
    void setCalibration(std::optional<Calibration> calibration);
    void setHardVisability(bool on);
    int stampSizeFactor() const { return stampSizeFactor_; }
    void setStampSizeFactor(int sizeFactor);
    bool isVisible() const { return visible_; }
    /// A hidden layer is neither painted nor hit.
    void setVisible(bool visible);

    std::optional<LayerHit> hitTest(QPoint point, const ViewTransform& view) const;
    const std::optional<LayerHit>& hot() const { return hot_; }
    void setHot(std::optional<LayerHit> hot);
    void setTextBeingEdited(int index);
    void paint(QPainter& painter, const ViewTransform& view) const;

Q_SIGNALS:
    /// The user changed something that has to be saved.
    void changed();
    /// Objects came or went.
    void listChanged();
    /// Comes just before listChanged() when earlier indices no longer hold.
    void objectsRemoved();
    /// The last chance to add what is being drawn in the present coordinates.
    void aboutToMove();
    void selectionChanged();
    void visibilityChanged(bool visible);
    void repaintNeeded();

private:
    bool holds(int index) const { return index >= 0 && index < objects_.size(); }
    QList<int> bottomToTop() const;
    void applySettings();
    void forgetIndices();

    AnnotationList objects_;
    int selected_ = -1;
    int front_ = -1;
    int textBeingEdited_ = -1;
    std::optional<LayerHit> hot_;
    std::optional<Calibration> calibration_;
    bool hardVisability_ = false;
    int stampSizeFactor_ = 0;
    bool visible_ = true;
};

} // namespace orvand
