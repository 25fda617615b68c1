/*
 * Turns a picture grey, stretches a range of its levels and draws a histogram of the result beside
 * that of the original. The grey copy is handed to the base class as the source, so the rest of
 * the dialog works on grey levels. The range comes from stretch(), either from the two level boxes
 * or from percentiles of histogram_, which is computed once in the constructor. Both transform and
 * the markers in drawPreview call it, so the picture and the chart follow the same range.
 */
#include "imaging/dialogs/TGreyStretchForm.h"

#include "core/forms/Forms.h"
#include "imaging/dialogs/PictureView.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

namespace orvand {

namespace {

// The width must stay 256, one column per level, because the mouse handler in newSettings uses the
// x position directly as a level.
constexpr QSize kChartSize(256, 140);

// The values serve as button positions and also as grid rows in newSettings, where each row of
// boxes sits beside its own button.
enum Mode { Manual, Automatic };

QString Pluralize(const QString& word, int count)
{
    // Only a count of 1 keeps the singular: "1 shade", but "0 shades" and "2 shades".
    return count == 1 ? word : word + 's';
}

QString describeColors(const QImage& source, const QImage& grey)
{
    const int shades = CountColors(grey);
    const QString shadeText = QString::number(shades) + Pluralize(" shade", shades) + " of gray";
    // If turning the picture grey changed nothing, it was grey already and the number of shades
    // says it all. Otherwise the text reads like "300 colors reduced to 120 shades of gray".
    if (to24Bit(source) == grey)
        return shadeText;
    const int colors = CountColors(source);
    return QLocale(QLocale::Swedish).toString(colors) + Pluralize(" color", colors) + " reduced to " +
           shadeText;
}

QWidget* newRow(const QList<QWidget*>& widgets)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return row;
}

} // namespace

TGreyStretchForm::Chart::Chart(const QString& name)
    : view(new PictureView("ImageHistogram" + name, kChartSize)), statistics(new QLabel)
{
    // A column of the chart is a level.
    view->setFixedSize(view->minimumSize());
    statistics->setObjectName("Label" + name + "Stats");
    statistics->setToolTip(
        "Statistics Key:  Minimum / Maximum / Mode / Median / Mean / Standard Deviation / Excess Kurtosis");
    statistics->setAlignment(Qt::AlignCenter);
    // Room is kept for a text with long numbers, so the layout does not shift as the statistics
    // change.
    statistics->setMinimumWidth(statistics->fontMetrics().horizontalAdvance(
        "Statistics:  000 / 000 / 000 / 000 / 000.0 / 000.0 / -0.0"));
}

void TGreyStretchForm::Chart::ShowHistogram(const THistogram& histogram, const QList<int>& markers) const
{
    QImage chart = newPicture(kChartSize.width(), kChartSize.height());
    chart.fill(qRgb(166, 202, 240));
    QPainter painter(&chart);
    histogram.Draw(painter, kChartSize);
    // Drawn after the histogram so that the bars do not hide them. A marker at x covers columns x
    // - 1 and x.
    for (const int x : markers)
        painter.fillRect(x - 1, 0, 2, chart.height(), Qt::blue);
    painter.end();
    view->setPicture(chart);

    const HistogramStatistics values = histogram.GetStatistics();
    // A normal distribution has a kurtosis of 3, so subtracting 3 gives the excess named in the
    // tooltip: 0 for a normal distribution, negative for a flatter one.
    statistics->setText(QString::asprintf("Statistics:  %d / %d / %d / %d / %.1f / %.1f / %.1f",
                                          values.Minimum, values.Maximum, values.Mode, values.Median,
                                          values.Mean, values.StandardDeviation, values.Kurtosis - 3));
}

TGreyStretchForm::TGreyStretchForm(const QImage& source, QWidget* parent)
    : AdjustmentDialog("Histogram", weightedGrey(source), parent), before_("Original"), after_("Stretched"),
      mode_(newRadioGroup("Inställningar", "mode", {"Manuellt", "Auto"}, 1)),
      lower_(newSpinBox("lowerLevel", 0, 254, 0)), upper_(newSpinBox("upperLevel", 1, 255, 255)),
      tailPerMille_(newSpinBox("tailPerMille", 0, 1000, 10)),
      factor_(newSpinBox("MaskEditFactor", 0, 100, 100))
{
    // In a grey picture the three channels are equal, so the red plane stands for the level.
    // Without a picture histogram_ keeps its initial state.
    if (!source.isNull())
        histogram_ = GetHistogram(HistogramPlane::Red, SourceBitmap());
    auto* colors = new QLabel(describeColors(source, SourceBitmap()));
    colors->setObjectName("LabelColors");
    keepUntranslated(colors);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Original"), 0, 0, Qt::AlignCenter);
    grid->addWidget(new QLabel("Histogram Stretched"), 0, 1, Qt::AlignCenter);
    grid->addWidget(newPreviewPanel(TOrientation::ppHorizontal), 1, 0, 1, 2);
    grid->setRowStretch(1, 1);
    // The pairs hold copies of the charts, but a chart is just two pointers, so the widgets placed
    // here are those of before_ and after_.
    for (const auto& [chart, column] : {std::pair{before_, 0}, std::pair{after_, 1}}) {
        grid->addWidget(chart.statistics, 2, column);
        grid->addWidget(chart.view, 3, column, Qt::AlignCenter);
        grid->setColumnStretch(column, 1);
    }
    grid->addWidget(newSettings(), 4, 0, 1, 2);
    finishLayout(grid, {colors});
}

QWidget* TGreyStretchForm::newSettings()
{
    lower_->setToolTip("Nedre gråvärde");
    upper_->setToolTip("Övre gråvärde");
    tailPerMille_->setSuffix(" ‰");
    tailPerMille_->setSingleStep(5);
    factor_->setSingleStep(5);
    for (QSpinBox* box : {lower_, upper_, tailPerMille_, factor_})
        connect(box, &QSpinBox::valueChanged, this, &TGreyStretchForm::updatePreview);

    auto* mousePosition = new QLabel;
    mousePosition->setObjectName("mousePosition");
    mousePosition->setMinimumWidth(fontMetrics().horizontalAdvance("0000"));
    before_.view->onMouse = [this, mousePosition](const QMouseEvent& event, QPoint position) {
        // The label is clamped by hand, while the boxes limit what they are given: a left click at
        // x = 255 sets the lower level to 254, its maximum.
        mousePosition->setNum(std::clamp(position.x(), 0, 255));
        if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::LeftButton)
            lower_->setValue(position.x());
        else if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::RightButton)
            upper_->setValue(position.x());
    };

    QWidget* manual = newRow({lower_, new QLabel("–"), upper_, new QLabel("Mousepos:"), mousePosition});
    QWidget* automatic = newRow({tailPerMille_, new QLabel("Faktor:"), factor_});
    mode_->setIndex(Manual);
    // setIndex does not emit idClicked, so the starting state of the two rows has to be set here
    // to match Manual.
    automatic->setEnabled(false);
    connect(mode_->buttons(), &QButtonGroup::idClicked, this, [this, manual, automatic](int mode) {
        manual->setEnabled(mode == Manual);
        automatic->setEnabled(mode == Automatic);
        updatePreview();
    });
    const auto reset = [this] {
        lower_->setValue(0);
        upper_->setValue(255);
    };

    // The cast relies on newRadioGroup using a QGridLayout. With one column of buttons, columns 1
    // and 2 are free for the boxes and the reset button.
    auto* grid = static_cast<QGridLayout*>(mode_->layout());
    grid->addWidget(manual, Manual, 1);
    grid->addWidget(automatic, Automatic, 1);
    grid->addWidget(newButton("Nollställ", "resetButton", reset), Manual, 2);
    grid->setColumnStretch(1, 1);
    return mode_;
}

GreyStretch TGreyStretchForm::stretch() const
{
    const double strength = factor_->value() / 100.0;
    if (mode_->index() == Manual)
        return {lower_->value(), upper_->value(), strength};
    // The box counts in thousandths and the percentiles in hundredths: 10 ‰ becomes 1, and the
    // range runs from the 1st to the 99th percentile.
    const int tailPercent = tailPerMille_->value() / 10;
    return {histogram_.GetPercentileLevel(tailPercent), histogram_.GetPercentileLevel(100 - tailPercent),
            strength};
}

QImage TGreyStretchForm::transform(const QImage& picture, const TEffectProgress& progress) const
{
    return stretch().StretchBitmap(picture, progress);
}

void TGreyStretchForm::drawPreview()
{
    // The base class draws first, because the second chart is made from the preview image. With no
    // such image that chart is left as it was.
    AdjustmentDialog::drawPreview();
    // The markers are set one level outside the range. For 50 to 200 they are given as 49 and 201.
    before_.ShowHistogram(histogram_, {stretch().left - 1, stretch().right + 1});
    if (const QImage& stretched = previewPanel()->PreviewImage(); !stretched.isNull())
        after_.ShowHistogram(GetHistogram(HistogramPlane::Red, stretched), {});
}

} // namespace orvand
