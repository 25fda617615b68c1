#pragma once
// The pop-up menu of the selected measurement: what it shows, and calibrating the picture from it.

#include "annotations/calibration/Calibration.h"

#include <QMenu>

namespace orvand {

class AnnotationLayer;
class TKCMeasureMouseSampleObjOnImg;

class MeasurementMenu : public QMenu {
    Q_OBJECT

public:
    MeasurementMenu(AnnotationLayer& layer, QWidget* parent);

Q_SIGNALS:
    void recalibrated(const orvand::Calibration& calibration);

private:
    const TKCMeasureMouseSampleObjOnImg* measurement() const;
    void addShowMenu();
    void askForLength();
    void recalibratepicture(double millimetres);

    AnnotationLayer& layer_;
};

} // namespace orvand
