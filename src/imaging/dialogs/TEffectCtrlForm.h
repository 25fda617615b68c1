#pragma once
// "Diverse bildeffekter": spray, sand and sine waves.

#include "imaging/dialogs/AdjustmentDialog.h"
#include "imaging/dialogs/Controls.h"

#include <array>

class QSlider;

namespace orvand {

class ThresholdControl;

class TEffectCtrlForm : public AdjustmentDialog {
public:
    explicit TEffectCtrlForm(const QImage& source, QWidget* parent = nullptr);

protected:
    QImage transform(const QImage& picture, const TEffectProgress& progress) const override;

private:
    QWidget* newWavePanel();

    RadioGroup* effect_ = nullptr;
    ThresholdControl* threshold_;
    /// Amplitude, delta and start of the vertical wave, then of the horizontal one.
    std::array<QSlider*, 6> wave_{};
};

} // namespace orvand
