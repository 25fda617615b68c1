#pragma once
// "Upplösning / Zoom": the scale of the measurements. Showing it writes nothing; the picture's values
// change only when the user types or recalibrates.

#include <QGroupBox>

class QLineEdit;

namespace orvand {

class AnnotationTools;
class EditorDocument;
struct Calibration;

class CalibrationFields : public QGroupBox {
public:
    CalibrationFields(EditorDocument& document, AnnotationTools& tools);

private:
    void showValues();
    void apply();
    void takeResolution(const QString& text);
    void takeZoom(const QString& text);
    void takeCalibration(const Calibration& calibration);

    EditorDocument& document_;
    QLineEdit* resolution_;
    QLineEdit* zoom_;
    bool typing_ = false;
};

} // namespace orvand
