#pragma once
// "Färginställningar": hue, channel offsets, gamma, and brightness with contrast, one page each.
// "Verkställ" applies the page that is showing.

#include "imaging/dialogs/AdjustmentDialog.h"
#include "imaging/pixels/ColorSettings.h"

class QLineEdit;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace orvand {

class TColCtrlForm : public AdjustmentDialog {
public:
    /// `modality` names the stored defaults, and is empty for a plain picture.
    TColCtrlForm(const QImage& source, const QString& modality, QWidget* parent = nullptr);

protected:
    QImage transform(const QImage& picture, const TEffectProgress& progress) const override;

private:
    struct Row {
        const char* caption;
        const char* name;
        int ColorSettings::*value;
        int limit = 255;
        int tickInterval = 15;
    };

    QWidget* newSliderPage(const QList<Row>& rows);
    QWidget* newGammaPage();
    void takeGamma();
    void drawCurve();
    void showNumbers(const ColorSettings& settings);
    void resetAll();
    void loadDefaults();

    QString modality_;
    ColorSettings settings_;
    QTabWidget* pages_;
    QList<std::pair<QSpinBox*, int ColorSettings::*>> numbers_;
    QSlider* gammaSlider_;
    QLineEdit* gammaEdit_;
    PictureView* curve_;
};

} // namespace orvand
