/*
 * Shows the steps of one series as a list whose current row is the state: stepIndex(),
 * currentStep() and the announcements all derive from it. Both the owner, through goToStep(), and
 * the user, by marking a row, can change it. The choices for speech and target tab are read from
 * the settings and written back when changed. Closing the window by whatever means emits closed,
 * on which the owner lets go of it.
 */
#include "acquisition/series/TfrmTaBildSerie.h"

#include "core/forms/Forms.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "core/translation/Translation.h"
#include "core/util/Flags.h"
#include "core/widgets/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace orvand {
namespace {

constexpr QSize kLeastSize{183, 275};
constexpr int kLastProgressStep = 6;
// The index in targetTab_ that stands for "Aktuell".
constexpr int kActiveTabChoice = 1;

// Plain text keeps a series name with angle brackets from being read as markup. The style holds
// bare declarations, which are wrapped in a QLabel rule here.
QLabel* centredLabel(const QString& text, const QString& style)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet("QLabel { padding: 4px; " + style + " }");
    return label;
}

} // namespace

TfrmTaBildSerie::TfrmTaBildSerie(ImageSeries series, Form form, QWidget* parent)
    : QWidget(parent, form == Form::Floating ? Qt::Tool | Qt::WindowStaysOnTopHint : Qt::WindowFlags()),
      series_(std::move(series)), steps_(new QTreeWidget), sayNext_(new QCheckBox("Säg nästa bildkategori")),
      targetTab_(new RadioGroup("Flik som bilderna sparas på", {"Första", "Aktuell"}, 2)),
      LbStatus_(new QLabel("Status: Väntar på bild...")), progress_(new QProgressBar),
      pnlBildserieKlar_(centredLabel("Bildserie färdig", "background: navy; color: white; font-weight: bold"))
{
    setObjectName("frmTaBildSerie");
    buildLayout(form);
    bindSettings();
    InitializeForm(this);
    setWindowTitle(series_.name);

    // One row per step in the same order, so that a row number is also an index into
    // series_.steps.
    for (const ImageSeries::Step& step : std::as_const(series_.steps))
        new QTreeWidgetItem(steps_, {step.name()});
    // Done before the signal is connected, so the first step is not announced from here; the owner
    // does that once it listens.
    goToStep(0);
    connect(steps_, &QTreeWidget::currentItemChanged, this, &TfrmTaBildSerie::announceStep);

    // The larger value counts in each direction: a hint of 200 x 250 gives 200 x 275.
    setMinimumSize(kLeastSize.expandedTo(minimumSizeHint()));
    if (form == Form::Floating) {
        const QRect area = screen()->availableGeometry();
        resize(std::min(readIntSetting("Bildserie", "FormWidth", sizeHint().width()), area.width()),
               sizeHint().height());
        // QRect::right() is the last pixel inside, hence the 1: on an area from 0 to 1919, a width
        // of 300 puts the left edge at 1620. The minimum size and the resize come first, as
        // width() depends on them.
        move(area.right() + 1 - width(), area.top());
    }
}

void TfrmTaBildSerie::buildLayout(Form form)
{
    QLabel* running = centredLabel("Bildserietagning pågår...", "background: lime; color: black");
    running->setToolTip(
        "Bilder som läggs till sparas direkt med de inställningar som gjorts på den aktiva bildserien");
    steps_->setObjectName("seriesSteps");
    steps_->setHeaderLabel("Bildkategori");
    steps_->setRootIsDecorated(false);
    // Long category names must not widen the window, so the list's own width hint is ignored.
    steps_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // The step must be seen from the chair, also while another program has the focus.
    steps_->setStyleSheet("QTreeView::item:selected { background: blue; color: white }");
    // Focus given to the window lands in the list, where the arrow keys change the step.
    setFocusProxy(steps_);
    pnlBildserieKlar_->setObjectName("pnlBildserieKlar");
    pnlBildserieKlar_->hide();
    sayNext_->setObjectName("sayNext");
    targetTab_->setObjectName("targetTab");
    if (form == Form::Docked && series_.format == SeriesFormat::Dicom)
        targetTab_->hide();
    LbStatus_->setObjectName("LbStatus");
    LbStatus_->setWordWrap(true);
    progress_->setRange(0, kLastProgressStep);
    progress_->setTextVisible(false);
    auto* end = new QPushButton("&Avsluta bildserietagning");
    end->setObjectName("endSeries");
    // Goes through closeEvent, like closing by the window frame.
    connect(end, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    if (form == Form::Docked) {
        // A docked widget has no title bar to show the series name.
        QLabel* title = centredLabel(series_.name, "font-weight: bold");
        keepUntranslated(title);
        layout->addWidget(title);
    }
    for (QWidget* part :
         QWidgetList{running, steps_, pnlBildserieKlar_, sayNext_, targetTab_, LbStatus_, progress_, end})
        layout->addWidget(part);
}

void TfrmTaBildSerie::bindSettings()
{
    // A missing or unreadable value counts as off. The box is set before the connection is made,
    // so restoring it writes nothing.
    sayNext_->setChecked(parseFlag(ReadSetting("Text2Speech", "SayNextBildSerie")).value_or(false));
    connect(sayNext_, &QCheckBox::toggled, this,
            [](bool ticked) { WriteSetting("Text2Speech", "SayNextBildSerie", ticked ? "-1" : "0"); });
    targetTab_->setIndex(settings::seriesTargetTab.number());
    connect(targetTab_->buttons(), &QButtonGroup::idClicked, this,
            [](int choice) { settings::seriesTargetTab.write(QString::number(choice)); });
}

int TfrmTaBildSerie::stepIndex() const
{
    // No current row gives an invalid index, whose row is -1.
    return steps_->currentIndex().row();
}

// Points into this window's own series, so it must not be kept beyond the window's life.
const ImageSeries::Step* TfrmTaBildSerie::currentStep() const
{
    return stepIndex() < 0 ? nullptr : &series_.steps[stepIndex()];
}

// A move to another row also announces it, through currentItemChanged.
bool TfrmTaBildSerie::goToStep(int index)
{
    QTreeWidgetItem* item = steps_->topLevelItem(index);
    if (item)
        steps_->setCurrentItem(item);
    return item != nullptr;
}

void TfrmTaBildSerie::announceStep()
{
    if (sayNext_->isChecked() && currentStep())
        Q_EMIT wantsToSay(currentStep()->name());
}

bool TfrmTaBildSerie::storesOnActiveTab() const
{
    return targetTab_->index() == kActiveTabChoice;
}

void TfrmTaBildSerie::showStatus(const QString& status, int position)
{
    LbStatus_->setText(TranslateText(status));
    // QProgressBar ignores a value outside its range, here 0 to kLastProgressStep.
    progress_->setValue(position);
    repaint();
}

void TfrmTaBildSerie::showBanner(const QString& text)
{
    pnlBildserieKlar_->setText(TranslateText(text));
    pnlBildserieKlar_->setVisible(!text.isEmpty());
    // Showing or hiding the banner only schedules a new layout; without this, repaint() would
    // still paint the old arrangement.
    layout()->activate();
    repaint();
}

// The exchange is evaluated last, so only a real activation of a floating window counts. The first
// one yields false and says nothing; later ones repeat the step for a user who comes back.
void TfrmTaBildSerie::changeEvent(QEvent* event)
{
    // The first activation comes with the start, which has said the step already.
    if (event->type() == QEvent::ActivationChange && isWindow() && QApplication::activeWindow() == this &&
        std::exchange(wasActive_, true))
        announceStep();
    QWidget::changeEvent(event);
}

void TfrmTaBildSerie::closeEvent(QCloseEvent*)
{
    WriteSetting("Bildserie", "FormWidth", width());
    // Runs the owner's slot directly, so the window is already forgotten when close() returns.
    Q_EMIT closed();
}

} // namespace orvand
