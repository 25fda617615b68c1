/*
 * Applies one of three effects to a picture and previews it. The constructor stacks two panels:
 * one threshold shared by Spray and Sand, and six sliders for Sinus. Moving a wave slider or
 * changing the threshold asks for a new preview, and transform reads the chosen effect and its
 * numbers straight from the widgets, so they are the only store of the settings.
 */
#include "imaging/dialogs/TEffectCtrlForm.h"

#include "imaging/dialogs/TExtTrackBar.h"
#include "imaging/dialogs/ThresholdControl.h"
#include "imaging/pixels/Distortions.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>

namespace orvand {

namespace {

// The values are positions in the caption list given to newRadioGroup, so the two orders must
// change together.
enum Effect { Spray, Sand, Sinus };

} // namespace

TEffectCtrlForm::TEffectCtrlForm(const QImage& source, QWidget* parent)
    : AdjustmentDialog("Diverse bildeffekter", source, parent),
      effect_(newRadioGroup("Effekt", "effect", {"Spray", "Sand", "Sinus"}, 3)),
      threshold_(new ThresholdControl(0))
{
    auto* panels = new QStackedWidget;
    panels->addWidget(threshold_);
    panels->addWidget(newWavePanel());
    effect_->setIndex(Spray);
    // idClicked reports the user's clicks, not setIndex. The stack starts on page 0, which is the
    // one Spray needs.
    connect(effect_->buttons(), &QButtonGroup::idClicked, panels,
            [panels](int effect) { panels->setCurrentIndex(effect == Sinus ? 1 : 0); });
    connect(threshold_, &ThresholdControl::changed, this, &TEffectCtrlForm::updatePreview);

    auto* content = new QVBoxLayout;
    content->addWidget(effect_);
    content->addWidget(panels);
    content->addWidget(newPreviewPanel(TOrientation::ppHorizontal), 1);
    finishLayout(content);
}

QWidget* TEffectCtrlForm::newWavePanel()
{
    const QStringList names{"VAmp", "VDelta", "VStart", "HAmp", "HDelta", "HStart"};
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins({});
    // transform reads the sliders in the order of names. Index 4, HDelta, lands in row 1, with its
    // label in column 2 and its slider in column 3.
    for (int index = 0; index < names.size(); ++index) {
        wave_[index] = new TExtTrackBar(names[index] + "Slider", 0, 255, 15);
        connect(wave_[index], &QSlider::valueChanged, this, &TEffectCtrlForm::updatePreview);
        grid->addWidget(new QLabel(names[index]), index % 3, index / 3 * 2);
        grid->addWidget(wave_[index], index % 3, index / 3 * 2 + 1);
    }
    return panel;
}

QImage TEffectCtrlForm::transform(const QImage& picture, const TEffectProgress& progress) const
{
    const int effect = effect_->index();
    if (effect == Spray)
        return DiffuseBitmap(picture, threshold_->value(), progress);
    if (effect == Sand)
        return NoiseBitmap(picture, threshold_->value(), true, progress);
    // The argument is the first of three neighbouring sliders: waveFrom(3) reads wave_[3],
    // wave_[4] and wave_[5].
    const auto waveFrom = [this](int first) {
        return Wave{wave_[first]->value(), wave_[first + 1]->value(), wave_[first + 2]->value()};
    };
    return WaveBitmap(picture, waveFrom(0), waveFrom(3), true, progress);
}

} // namespace orvand
