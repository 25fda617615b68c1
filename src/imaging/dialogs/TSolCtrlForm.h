#pragma once
// The dialog of the effects that have a single parameter.

#include "imaging/dialogs/AdjustmentDialog.h"

namespace orvand {

class ThresholdControl;

class TSolCtrlForm : public AdjustmentDialog {
public:
    enum class Effect { Solarize, Twirl, Mosaic, FishEye };

    TSolCtrlForm(Effect effect, const QImage& source, QWidget* parent = nullptr);

protected:
    QImage transform(const QImage& picture, const TEffectProgress& progress) const override;

private:
    Effect effect_;
    ThresholdControl* threshold_;
};

} // namespace orvand
