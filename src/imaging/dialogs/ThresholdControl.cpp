/*
 * Joins a slider and a text box, with the slider holding the value. Moving the slider rewrites the
 * box and sends changed(); typed text counts once Enter is pressed.
 */
#include "imaging/dialogs/ThresholdControl.h"

#include "core/prompts/Guarded.h"
#include "imaging/dialogs/Controls.h"
#include "imaging/dialogs/TExtTrackBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvand {

ThresholdControl::ThresholdControl(int minimum)
    : slider_(new TExtTrackBar("thresholdSlider", minimum, 256, 10))
{
    QLineEdit* edit = newNumberEdit("thresholdEdit");
    edit->setText(QString::number(value()));
    const auto announce = [this, edit] {
        edit->setText(QString::number(value()));
        Q_EMIT changed();
    };
    connect(slider_, &QSlider::valueChanged, this, announce);
    connect(edit, &QLineEdit::returnPressed, this, [this, edit, announce] {
        guarded("Ogiltigt värde!", [&] {
            // Silences the slider so that Enter sends changed() once, through the call below, even
            // if the value is the same. The slider clamps to its range, so a typed 300 becomes
            // 256, and announce writes that back into the box.
            const QSignalBlocker once(slider_);
            slider_->setValue(integerIn(*edit));
            announce();
        });
    });

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(new QLabel("Tröskelvärde:"), 0, 0);
    layout->addWidget(edit, 0, 1);
    layout->addWidget(slider_, 1, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);
}

int ThresholdControl::value() const
{
    return slider_->value();
}

} // namespace orvand
