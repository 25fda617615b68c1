/*
 * Turns a picture by the angle, centre and fill colour in the fields, and shows the same turn on a
 * small copy made once in the constructor. Changes to angle, centre or canvas option go to
 * updatePreview, while the colour and preview buttons call drawPreview directly. Both the preview
 * and the full picture pass through transform, which converts the centre from source pixels to
 * those of the picture it gets.
 */
#include "imaging/dialogs/TRotCtrlForm.h"

#include "core/prompts/Prompts.h"
#include "imaging/dialogs/Controls.h"
#include "imaging/dialogs/PictureView.h"
#include "imaging/pixels/Geometry.h"
#include "imaging/pixels/Movement.h"
#include "platform/Rounding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace orvand {

namespace {

// The diagonal of 193 x 201 is about 278.7, which is why a view of 280 x 280 holds the copy at
// every angle.
constexpr QSize kReducedSize(193, 201);
/// Room for the reduced copy at any angle.
constexpr QSize kViewSize(280, 280);

} // namespace

TRotCtrlForm::TRotCtrlForm(const QImage& source, QWidget* parent)
    : AdjustmentDialog("Rotera bilden", source, parent),
      degrees_(newSpinBox("DegreeEdit", -99999, 99999, 45)),
      enlarge_(newCheckBox("Förstora bilden", "EnlCanv", true)), centreX_(newNumberEdit("RotXEdit")),
      centreY_(newNumberEdit("RotYEdit")), preview_(new PictureView("PreviewImage", kViewSize))
{
    // The copy keeps the source's proportions, or the preview would turn about another point.
    const QSize size = source.size().scaled(kReducedSize, Qt::KeepAspectRatio).boundedTo(source.size());
    // boundedTo keeps a small source from being enlarged. expandedTo rescues very flat ones: 10000
    // x 10 scales to 193 x 0 and becomes 193 x 1.
    reduced_ = FitBitmapInBox(SourceBitmap(), size.expandedTo({1, 1}), false, fill_.rgb(), true);
    // Filled in before the signals are connected, so that these first values do not ask for a
    // preview.
    centreX_->setText(QString::number(source.width() / 2));
    centreY_->setText(QString::number(source.height() / 2));

    connect(degrees_, &QSpinBox::valueChanged, this, &TRotCtrlForm::updatePreview);
    connect(enlarge_, &QCheckBox::toggled, this, &TRotCtrlForm::updatePreview);
    for (QLineEdit* edit : {centreX_, centreY_}) {
        // An empty box or a lone minus sign is a number still being typed. Both boxes are tested
        // because centre() reads both, whichever one changed.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            const auto unfinished = [](const QLineEdit* box) {
                return box->text().isEmpty() || box->text() == "-";
            };
            if (!unfinished(centreX_) && !unfinished(centreY_))
                updatePreview();
        });
    }

    auto* previewLayout = new QVBoxLayout;
    previewLayout->addWidget(preview_);
    auto* content = new QHBoxLayout;
    content->addLayout(newControls());
    content->addWidget(newGroupBox("Förhandsvisning", previewLayout), 1);
    finishLayout(content);
    degrees_->setFocus();
}

QLayout* TRotCtrlForm::newControls()
{
    RadioGroup* standard = newRadioGroup("Standardvärden", "standardAngle", {"0 °", "90 °", "180 °", "270 °"},
                                         3, Captions::AsGiven);
    // The button's id counts quarter turns, so id 3 sets 270. The spin box then reports the
    // change, and the preview follows from there.
    connect(standard->buttons(), &QButtonGroup::idClicked, this,
            [this](int quarters) { degrees_->setValue(90 * quarters); });

    auto* form = new QFormLayout;
    form->addRow("Grader:", degrees_);
    form->addRow(standard);
    form->addRow(enlarge_);
    form->addRow("Rotationscentrum X", centreX_);
    form->addRow("Rotationscentrum Y", centreY_);
    form->addRow(newButton("Färg...", "ColorButton", [this] {
        // When no colour comes back, the present one stays.
        fill_ = chooseColor(fill_).value_or(fill_);
        drawPreview();
    }));
    form->addRow(newButton("Verkställ på förhandsvisning", "PreviewButton", [this] { drawPreview(); }));
    return form;
}

QPoint TRotCtrlForm::centre() const
{
    return {integerIn(*centreX_), integerIn(*centreY_)};
}

void TRotCtrlForm::checkInput() const
{
    // The point is dropped; the call is there to have both fields converted.
    centre();
}

void TRotCtrlForm::drawPreview()
{
    // transform divides by the sides of the source, which are 0 for a null picture.
    if (!SourceBitmap().isNull())
        preview_->setPicture(transform(reduced_, {}));
}

QImage TRotCtrlForm::transform(const QImage& picture, const TEffectProgress& progress) const
{
    // With a source 1930 wide and a copy 193 wide, centre 500 becomes 50. For a picture of the
    // source's own size the factor is 1 and the centre stays put.
    const QPoint about(
        roundHalfEven(static_cast<double>(picture.width()) / SourceBitmap().width() * centre().x()),
        roundHalfEven(static_cast<double>(picture.height()) / SourceBitmap().height() * centre().y()));
    return RotateBitmap(picture, degrees_->value(), about, enlarge_->isChecked(), fill_.rgb(), progress);
}

QTransform TRotCtrlForm::movement(QSize result) const
{
    // The centre goes in unscaled, since it is already in source pixels.
    return turnMovement(SourceBitmap().size(), result, degrees_->value(), centre());
}

} // namespace orvand
