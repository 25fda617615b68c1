/*
 * Shows one slider for each entry of a property table and passes their positions to the pipeline
 * whenever one moves. The table's order links the two: sliders_[i] belongs to properties[i], which
 * names the fields to read and write through member pointers. popUp() refreshes both abilities and
 * values before showing, and readValues() takes care not to trigger writeValues() while it fills
 * the widgets.
 */
#include "acquisition/video/TfrmColorControl.h"

#include "core/forms/Forms.h"
#include "platform/video/MediaPipeline.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSlider>

namespace orvand {

namespace {

constexpr struct {
    const char* caption;
    int ColorControl::*value;
    bool ColorAbilities::*able;
    int least;
    int most;
} properties[] = {{"Brightness", &ColorControl::brightness, &ColorAbilities::brightness, 0, 10000},
                  {"Contrast", &ColorControl::contrast, &ColorAbilities::contrast, 0, 20000},
                  {"Hue", &ColorControl::hue, &ColorAbilities::hue, -180, 180},
                  {"Saturation", &ColorControl::saturation, &ColorAbilities::saturation, 0, 20000}};

// A slider for a property that cannot be changed shows no thumb, so that no value seems to be set.
const QString noThumb = "QSlider::handle { background: transparent; border: none; }";

} // namespace

TfrmColorControl::TfrmColorControl(MediaPipeline& pipeline, QWidget* video)
    : QFrame(video, Qt::Popup), pipeline_(pipeline), colorEnabled_(new QCheckBox("Utilized colors"))
{
    setObjectName("frmColorControl");
    setStyleSheet("#frmColorControl { border: 3px solid lime; border-radius: 8px; }");
    auto* form = new QFormLayout(this);
    for (const auto& property : properties) {
        auto* slider = sliders_.emplace_back(new QSlider(Qt::Horizontal));
        slider->setObjectName(property.caption);
        slider->setRange(property.least, property.most);
        // A hundredth of the range: 100 for brightness and 360 / 100 = 3 for hue, with page steps
        // of 1000 and 30.
        slider->setSingleStep((property.most - property.least) / 100);
        slider->setPageStep(slider->singleStep() * 10);
        slider->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
        connect(slider, &QSlider::valueChanged, this, &TfrmColorControl::writeValues);
        form->addRow(property.caption, slider);
    }
    auto* reset = new QPushButton("Reset to Default");
    form->addRow(colorEnabled_, reset);
    // setChecked() does not emit clicked, so readValues() can set the box without writing back.
    connect(colorEnabled_, &QCheckBox::clicked, this, &TfrmColorControl::writeValues);
    connect(reset, &QPushButton::clicked, this, [this] {
        pipeline_.setColors({});
        readValues();
    });
    InitializeForm(this);
}

void TfrmColorControl::popUp()
{
    const ColorAbilities abilities = pipeline_.colorAbilities();
    for (size_t i = 0; i < sliders_.size(); ++i) {
        const bool able = abilities.*properties[i].able;
        sliders_[i]->setEnabled(able);
        sliders_[i]->setStyleSheet(able ? QString() : noThumb);
    }
    colorEnabled_->setEnabled(abilities.colorEnabled);
    readValues();
    adjustSize();
    // Needs the final size from adjustSize(), as half of it is subtracted to centre the pop-up.
    move(parentWidget()->mapToGlobal(parentWidget()->rect().center()) - rect().center());
    show();
}

void TfrmColorControl::readValues()
{
    for (size_t i = 0; i < sliders_.size(); ++i) {
        // Without the blocker the first slider set would call writeValues(), which would overwrite
        // the pipeline's other colours with old slider positions.
        const QSignalBlocker quiet(sliders_[i]);
        sliders_[i]->setValue(pipeline_.colors().*properties[i].value);
    }
    colorEnabled_->setChecked(pipeline_.colors().colorEnabled);
}

void TfrmColorControl::writeValues()
{
    // The whole set is sent, including sliders that are disabled, which pass on the value last
    // read.
    ColorControl colors{.colorEnabled = colorEnabled_->isChecked()};
    for (size_t i = 0; i < sliders_.size(); ++i)
        colors.*properties[i].value = sliders_[i]->value();
    pipeline_.setColors(colors);
}

} // namespace orvand
