/*
 * Offers four effects behind one slider, with effect_ fixed at construction. A change of the
 * slider goes to updatePreview, and transform reads the slider's value afresh at each call and
 * hands it to the chosen effect.
 */
#include "imaging/dialogs/TSolCtrlForm.h"

#include "imaging/dialogs/ThresholdControl.h"
#include "imaging/pixels/Distortions.h"
#include "imaging/pixels/PointOperations.h"

#include <QBoxLayout>

namespace orvand {

namespace {

// Indexed by Effect, so the order must match the enum; "Circle around" is the title of Twirl.
constexpr const char* kTitles[] = {"Solarize", "Circle around", "Mosaik", "FishEye"};

} // namespace

TSolCtrlForm::TSolCtrlForm(Effect effect, const QImage& source, QWidget* parent)
    : AdjustmentDialog(kTitles[static_cast<int>(effect)], source, parent), effect_(effect),
      threshold_(new ThresholdControl(1))
{
    connect(threshold_, &ThresholdControl::changed, this, &TSolCtrlForm::updatePreview);
    auto* content = new QVBoxLayout;
    content->addWidget(threshold_);
    content->addWidget(newPreviewPanel(TOrientation::ppVertical), 1);
    finishLayout(content);
}

QImage TSolCtrlForm::transform(const QImage& picture, const TEffectProgress& progress) const
{
    const int value = threshold_->value();
    switch (effect_) {
    case Effect::Solarize:
        return SolarizeBitmap(picture, value, progress);
    case Effect::Twirl:
        return TwirlBitmap(picture, value, progress);
    case Effect::Mosaic:
        return MosaicBitmap(picture, value, value, progress);
    case Effect::FishEye:
        // The slider starts at 1, so the factor stays above 1: 1 gives 1.1, 10 gives 2.0 and 256
        // gives 26.6.
        return SpherizeBitmap(picture, (value + 10) / 10.0, progress);
    }
    return picture;
}

} // namespace orvand
