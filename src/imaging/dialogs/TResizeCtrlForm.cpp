/*
 * Keeps the new size as numbers in sides_ and ratio_ and mirrors them in five text fields. Typing
 * in a field runs the handler that onTyped installed: it changes the numbers, mostly through
 * setPixels or setPercent, and ShowValues then rewrites the other fields. Sizes are not judged
 * while the user types; checkInput does that, by an exception. transform reads the numbers and the
 * chosen kernel, while movement goes by the size of the result it is given.
 */
#include "imaging/dialogs/TResizeCtrlForm.h"

#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "imaging/GraphicErrors.h"
#include "imaging/dialogs/Controls.h"
#include "imaging/pixels/Movement.h"
#include "imaging/pixels/Resample.h"
#include "platform/Rounding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace orvand {

// A null source has height 0, so its ratio is set to 1 rather than divided out.
TResizeCtrlForm::TResizeCtrlForm(const QImage& source, QWidget* parent)
    : AdjustmentDialog("Ändra storlek", source, parent),
      sides_{
          {{source.width(), source.width(), newNumberEdit("ActWidEdit"), newNumberEdit("ActHPercEdit")},
           {source.height(), source.height(), newNumberEdit("ActHeiEdit"), newNumberEdit("ActVPercEdit")}}},
      ratio_(source.isNull() ? 1 : static_cast<double>(source.width()) / source.height()),
      ratioEdit_(new QLineEdit),
      lockRatio_(newCheckBox("Lås Bredd/Höjd förhållandet", "RatioCheckBox", true)),
      synchronous_(newCheckBox("Synkront", "SynchronCheck", true)), kernel_(new QComboBox)
{
    ratioEdit_->setObjectName("RatioEdit");
    kernel_->setObjectName("TypeCombo");
    // In the order of ResampleKernel.
    kernel_->addItems({"SplineFilter", "BellFilter", "TriangleFilter", "BoxFilter", "HermiteFilter",
                       "Lanczos3Filter", "MitchellFilter"});
    // The list index and the enum value stand for each other here and in transform, so a kernel
    // added to one must take the same place in the other.
    kernel_->setCurrentIndex(static_cast<int>(ResampleKernel::Mitchell));

    // Six digits at most, so toInt cannot overflow on what is typed.
    const QString wholeNumber = R"(\d{0,6})";
    for (const Side side : {Across, Down}) {
        onTyped(sides_[side].pixelsEdit, wholeNumber, [this, side](const QString& text) {
            setPixels(side, text.toInt(), lockRatio_->isChecked());
        });
        onTyped(sides_[side].percentEdit, wholeNumber,
                [this, side](const QString& text) { setPercent(side, text.toInt()); });
    }
    // A new ratio keeps the width and recalculates the height, even with the lock unticked: width
    // 800 and ratio 2 give height 400. Text that yields no number above zero leaves the numbers
    // alone, which also keeps zero out of the division in setPixels.
    onTyped(ratioEdit_, R"(\d*[,.]?\d*)", [this](const QString& text) {
        // "0," is on its way to a ratio below one.
        if (const double ratio = parseDecimal(text).value_or(0); ratio > 0) {
            ratio_ = ratio;
            setPixels(Across, sides_[Across].pixels, true);
        }
    });
    ShowValues(nullptr);
    finishLayout(newControls());
}

QLayout* TResizeCtrlForm::newControls()
{
    const auto sideRows = [this](QLineEdit* Dimension::*edit, QCheckBox* coupling) {
        auto* form = new QFormLayout;
        form->addRow("Bredd", sides_[Across].*edit);
        form->addRow("Höjd", sides_[Down].*edit);
        form->addRow(coupling);
        return form;
    };
    auto* ratioRow = new QHBoxLayout;
    ratioRow->addWidget(ratioEdit_);
    ratioRow->addWidget(new QLabel("till 1"));
    QFormLayout* pixels = sideRows(&Dimension::pixelsEdit, lockRatio_);
    pixels->addRow(ratioRow);
    auto* type = new QVBoxLayout;
    type->addWidget(kernel_);

    auto* grid = new QGridLayout;
    grid->addWidget(newGroupBox("Bildens storlek", pixels), 0, 0);
    grid->addWidget(newGroupBox("Procentuellt", sideRows(&Dimension::percentEdit, synchronous_)), 0, 1);
    grid->addWidget(newGroupBox("Storleksförändringstyp", type), 1, 0, 1, 2);
    return grid;
}

void TResizeCtrlForm::onTyped(QLineEdit* edit, const QString& pattern,
                              const std::function<void(const QString&)>& take)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    // textEdited is sent for the user's typing but not for setText, so the rewriting in ShowValues
    // does not call the handlers again. An emptied field keeps the last numbers until a digit
    // follows.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, take](const QString& text) {
        if (text.isEmpty())
            return;
        take(text);
        ShowValues(edit);
    });
}

// The ratio is width to height, so the height comes from dividing and the width from multiplying.
// With a source of 800 x 600, typing 400 across while locked gives 400 / 1.333 = 300 down, and
// both percentages become 50. ratio_ itself stays as it is, locked or not.
void TResizeCtrlForm::setPixels(Side side, int pixels, bool keepRatio)
{
    sides_[side].pixels = pixels;
    if (keepRatio)
        sides_[side == Across ? Down : Across].pixels =
            roundHalfEven(side == Across ? pixels / ratio_ : pixels * ratio_);
    for (Dimension& each : sides_)
        each.percent = roundHalfEven(100.0 * each.pixels / each.original);
}

// Percentages count from the original size, not from the last one entered, so repeated typing does
// not add up: 50 and then 25 on a side of 800 gives 200.
void TResizeCtrlForm::setPercent(Side side, int percent)
{
    sides_[side].percent = percent;
    for (Dimension& each : sides_) {
        // When coupled, both sides take the typed percentage; otherwise the other side keeps its
        // own. The pixels of both are then worked out from their whole percentages.
        if (synchronous_->isChecked())
            each.percent = percent;
        each.pixels = roundHalfEven(static_cast<double>(each.original) * each.percent / 100);
    }
}

// setText would move the cursor to the end and replace half-typed text such as "0,", hence the
// exception for one field. Null matches no field, so the constructor fills them all.
void TResizeCtrlForm::ShowValues(const QLineEdit* typedIn)
{
    const auto show = [typedIn](QLineEdit* edit, const QString& text) {
        if (edit != typedIn)
            edit->setText(text);
    };
    for (const Dimension& each : sides_) {
        show(each.pixelsEdit, QString::number(each.pixels));
        show(each.percentEdit, QString::number(each.percent));
    }
    show(ratioEdit_, formatDecimal(ratio_, 14));
}

void TResizeCtrlForm::checkInput() const
{
    if (!isReasonableSize(sides_[Across].pixels, sides_[Down].pixels)) {
        throw EGraphicConvert(TranslateText("Ogiltig bildstorlek") +
                              QString(" (%1 x %2)").arg(sides_[Across].pixels).arg(sides_[Down].pixels));
    }
}

// The target is the size in the fields, whatever the size of the picture passed in.
QImage TResizeCtrlForm::transform(const QImage& picture, const TEffectProgress& progress) const
{
    return ResampleBitmap(picture, sides_[Across].pixels, sides_[Down].pixels,
                          static_cast<ResampleKernel>(kernel_->currentIndex()), 3.0F, progress);
}

QTransform TResizeCtrlForm::movement(QSize result) const
{
    return resizeMovement(SourceBitmap().size(), result);
}

} // namespace orvand
