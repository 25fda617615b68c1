/*
 * Lets the user tune colours on four tabs and previews the adjustment of the tab that is open.
 * Sliders and number boxes drive each other, and the boxes write into settings_, which transform
 * reads for both preview and result. Gamma takes another path: its slider is the source of the
 * value, and typed text counts only after Enter. Stored defaults are kept under the modality.
 */
#include "imaging/dialogs/TColCtrlForm.h"

#include "core/translation/Translation.h"
#include "imaging/dialogs/Controls.h"
#include "imaging/dialogs/PictureView.h"
#include "imaging/dialogs/TExtTrackBar.h"
#include "imaging/pixels/Colors.h"
#include "platform/Rounding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace orvand {

namespace {

constexpr int kCurveSide = 128;
constexpr char kNeutralGamma[] = "1.0";

/// The caption and the number above, the slider below.
void addSliderRow(QGridLayout& grid, const QString& caption, QWidget* number, QSlider* slider)
{
    // An empty QGridLayout already reports one row, so the first pair lands in rows 1 and 2, the
    // next in 3 and 4.
    const int row = grid.rowCount();
    grid.addWidget(new QLabel(caption), row, 0);
    grid.addWidget(number, row, 1, Qt::AlignRight);
    grid.addWidget(slider, row + 1, 0, 1, 2);
}

} // namespace

TColCtrlForm::TColCtrlForm(const QImage& source, const QString& modality, QWidget* parent)
    : AdjustmentDialog("Färginställningar", source, parent), modality_(modality), pages_(new QTabWidget),
      gammaSlider_(new TExtTrackBar("gammaSlider", 10, 500, 50)), gammaEdit_(newNumberEdit("gammaEdit")),
      curve_(new PictureView("gammaCurve", {kCurveSide, kCurveSide}))
{
    // The order of the tabs is part of the logic: transform casts the tab index to
    // ColorAdjustment, so a tab may not be moved without the enum.
    pages_->setObjectName("pages");
    pages_->setUsesScrollButtons(false);
    pages_->addTab(newSliderPage({{"Hue", "hue", &ColorSettings::hue, 180, 10},
                                  {"Saturation", "saturation", &ColorSettings::saturation},
                                  {"Lightness", "lightness", &ColorSettings::lightness}}),
                   "HSL");
    pages_->addTab(newSliderPage({{"Röd", "red", &ColorSettings::red},
                                  {"Grön", "green", &ColorSettings::green},
                                  {"Blå", "blue", &ColorSettings::blue}}),
                   "Röd/Grön/Blå");
    pages_->addTab(newGammaPage(), "Gamma");
    pages_->addTab(newSliderPage({{"Ljusstyrka", "brightness", &ColorSettings::brightness},
                                  {"Kontrast", "contrast", &ColorSettings::contrast}}),
                   "Ljusstyrka/Kontrast");
    // Another tab means another adjustment of the same picture, so the preview is made again.
    connect(pages_, &QTabWidget::currentChanged, this, &TColCtrlForm::updatePreview);

    auto* controls = new QVBoxLayout;
    controls->addWidget(pages_, 1);
    // Gamma is saved as the text in its box, even when Enter has not confirmed it.
    controls->addWidget(newButton("Spara som standardinställning (Utförs med F7)", "saveDefaultsButton",
                                  [this] { settings_.save(modality_, gammaEdit_->text()); }));
    controls->addWidget(
        newButton("Ladda standardinställningar", "loadDefaultsButton", [this] { loadDefaults(); }));
    auto* content = new QHBoxLayout;
    content->addLayout(controls);
    content->addWidget(newPreviewPanel(TOrientation::ppVertical), 1);
    finishLayout(content,
                 {newRestoreButton(), newButton("Nollställ allt", "resetButton", [this] { resetAll(); })});
    // Added after finishLayout, which translates the form, so the translated title is extended and
    // the modality itself stays as given.
    if (!modality.isEmpty())
        setWindowTitle(windowTitle() + ' ' + TranslateText("för") + ' ' + modality);
}

QWidget* TColCtrlForm::newSliderPage(const QList<Row>& rows)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (const Row& row : rows) {
        QSpinBox* number = newSpinBox(row.name + QString("Spin"), -row.limit, row.limit);
        auto* slider =
            new TExtTrackBar(row.name + QString("Slider"), -row.limit, row.limit, row.tickInterval);
        // The number box is the hub: a dragged slider sets the box, and the box's signal stores
        // the value and renews the preview.
        connect(slider, &QSlider::valueChanged, number, &QSpinBox::setValue);
        connect(number, &QSpinBox::valueChanged, this, [this, slider, value = row.value](int amount) {
            // Otherwise the slider would set the box again in the middle of typing and rewrite its
            // text.
            const QSignalBlocker keepTyping(slider);
            slider->setValue(amount);
            settings_.*value = amount;
            updatePreview();
        });
        // An emptied box counts as 0.
        connect(number->findChild<QLineEdit*>(), &QLineEdit::textEdited, number,
                [number](const QString& text) {
                    // Selecting the 0 lets the next digit replace it instead of being added to it.
                    if (text.isEmpty()) {
                        number->setValue(0);
                        number->selectAll();
                    }
                });
        // Remembered so that showNumbers can fill the boxes of every slider page from one set of
        // settings.
        numbers_.append({number, row.value});
        addSliderRow(*grid, row.caption, number, slider);
    }
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* TColCtrlForm::newGammaPage()
{
    gammaSlider_->setValue(100);
    // Called by hand because the slider is not connected yet. There is no preview panel at this
    // point either, so only the text and the curve are set.
    takeGamma();
    connect(gammaSlider_, &QSlider::valueChanged, this, &TColCtrlForm::takeGamma);
    connect(gammaEdit_, &QLineEdit::returnPressed, this, [this] {
        attempt([this] {
            // With the signal blocked, takeGamma runs exactly once, also when the slider does not
            // move. The text "1.004" rounds to 100, and the box then shows "1".
            const QSignalBlocker once(gammaSlider_);
            gammaSlider_->setValue(roundHalfEven(decimalIn(*gammaEdit_) * 100));
            takeGamma();
        });
    });

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    addSliderRow(*grid, "Gamma värde", gammaEdit_, gammaSlider_);
    // The minimum size includes the frame, so the curve gets exactly its 128 by 128 pixels.
    curve_->setFixedSize(curve_->minimumSize());
    auto* chart = new QGridLayout;
    chart->addWidget(new QLabel("Pixel monitor"), 0, 0, Qt::AlignRight);
    chart->addWidget(curve_, 0, 1);
    chart->addWidget(new QLabel("Pixel värde"), 1, 1, Qt::AlignCenter);
    grid->addLayout(chart, grid->rowCount(), 0, 1, 2, Qt::AlignCenter);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

void TColCtrlForm::takeGamma()
{
    // The slider counts hundredths: 10 to 500 stands for a gamma of 0.1 to 5, and 150 gives 1.5.
    settings_.gamma = gammaSlider_->value() / 100.0;
    gammaEdit_->setText(QString::number(settings_.gamma));
    drawCurve();
    updatePreview();
}

void TColCtrlForm::drawCurve()
{
    QPolygon line;
    // Both axes are halved to fit 256 levels into 128 pixels, and y is turned over because it
    // grows downwards: a result of 255 lies at 127 - 127 = 0, the top.
    for (int level = 0; level < 256; ++level)
        line.append({level / 2, kCurveSide - 1 - GammaLevel(level, settings_.gamma) / 2});
    QImage picture = newPicture(kCurveSide, kCurveSide);
    picture.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so the picture is no longer being
    // painted on when it is handed over.
    QPainter(&picture).drawPolyline(line);
    curve_->setPicture(picture);
}

void TColCtrlForm::showNumbers(const ColorSettings& settings)
{
    // A box that changes sends its signal, which also moves the slider, stores the value and
    // renews the preview; one that already holds the value does nothing.
    for (const auto& [number, value] : std::as_const(numbers_))
        number->setValue(settings.*value);
}

void TColCtrlForm::resetAll()
{
    showNumbers({});
    settings_.gamma = 1;
    gammaEdit_->setText(kNeutralGamma);
    drawCurve();
    // Puts the untouched cut-out back directly, without running a transform.
    previewPanel()->setPreviewImage(previewPanel()->OriginalImage());
}

void TColCtrlForm::loadDefaults()
{
    // These values take effect at once, through the signals of the boxes.
    showNumbers(ColorSettings::load(modality_));
    // Only shown: the gamma takes effect when it is confirmed with Enter.
    const std::optional<double> gamma = ColorSettings::storedGamma(modality_);
    gammaEdit_->setText(gamma ? QString::number(*gamma) : kNeutralGamma);
}

QImage TColCtrlForm::transform(const QImage& picture, const TEffectProgress& progress) const
{
    // Only the open tab's adjustment is asked for, so applying does not combine the tabs.
    return settings_.apply(static_cast<ColorAdjustment>(pages_->currentIndex()), picture, progress);
}

} // namespace orvand
