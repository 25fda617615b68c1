/*
 * Lays out checkable effect buttons beside a panel with the centre and width of the document's
 * window. A click passes the button's id to the editor as an effect, while setEffectButton only
 * checks a button. The document's signals lead to showDocument, which renews the values, enables
 * what the picture allows and, through makeRoom, widens the tool window when the labels have to
 * grow.
 */
#include "editor/toolwindows/TfrmEffectControls.h"

#include "core/translation/Translation.h"
#include "editor/document/EditorDocument.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QToolButton>

namespace orvand {
namespace {

using enum TUlvEftType;

// The effect doubles as the button's id in the group, so each must be distinct and none may be -1,
// for which Qt would choose an id itself.
struct EffectButton {
    TUlvEftType effect;
    const char* name;
    const char* text;
};

// Column by column.
constexpr int kRows = 3;
constexpr EffectButton kButtons[] = {
    {ulveftNone, "effectNone", "Ingen effekt"},
    {ulveftGamma, "effectGamma", "Gamma korrektion"},
    {ulveftInvert, "effectInvert", "Invertera"},
    {ulveftZoom, "effectZoom", "Förstoringsglas"},
    {ulveftMaxContrast, "effectMaxContrast", "Maximera kontrast"},
    {ulveftLightness, "effectLightness", "Ljusstyrka"},
    {ulveftManualWindowing, "effectWindowing", "Manuell VOI/LUT"},
    {ulveftRotate, "effectRotate", "Rotera bild"},
};

} // namespace

TfrmEffectControls::TfrmEffectControls(TBildEditorForm& editor, const EditorDocument& document,
                                       QWidget* parent)
    : ToolWindow({"TfrmEffectControls", "EffectControls", "Effektkontroller", "Effektkontroller"}, parent),
      document_(document), buttons_(new QButtonGroup(this)), centre_(new QLabel("Mitt: 0/2048")),
      width_(new QLabel("Bredd: 0/4096"))
{
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    int index = 0;
    for (const EffectButton& each : kButtons) {
        auto* button = new QToolButton;
        button->setObjectName(each.name);
        button->setText(each.text);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        buttons_->addButton(button, int(each.effect));
        // Entry 4 lands in row 1 of column 1, and the last one, entry 7, in row 1 of column 2.
        grid->addWidget(button, index % kRows, index / kRows);
        ++index;
    }
    // Eight buttons fill columns 0 to 2, so column 3 is free; a tenth button would land in it.
    grid->addWidget(newWindowPanel(), 0, 3, kRows, 1);
    // The empty column and row take up all spare space and keep the controls together at the top
    // left.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(kRows, 1);
    setScrollingWidget(content);
    setEffectButton(ulveftNone);

    // The group sends idClicked for the user's clicks but not for setChecked, so setEffectButton
    // does not call the editor back.
    connect(buttons_, &QButtonGroup::idClicked, this,
            [&editor](int id) { editor.SetEffectType(TUlvEftType(id)); });
    // Nothing is read from the document here, so the labels keep their starting texts until one of
    // these signals comes.
    for (const auto signal : {&EditorDocument::sourceChanged, &EditorDocument::stateChanged})
        connect(&document, signal, this, &TfrmEffectControls::showDocument);
}

QWidget* TfrmEffectControls::newWindowPanel()
{
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    centre_->setObjectName("windowCenter");
    width_->setObjectName("windowWidth");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(0);
    for (QLabel* label : {new QLabel("VOI/LUT"), centre_, width_}) {
        label->setAlignment(Qt::AlignCenter);
        // A fixed size spares the window a new layout at every step of a drag.
        label->setFixedSize(labelSize("Bredd: 65536/65536"));
        // The layout makes the panel the labels' parent, and showDocument relies on that to enable
        // or disable all of them at once.
        column->addWidget(label);
    }
    return panel;
}

void TfrmEffectControls::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    // The stored size was made for shallower samples.
    makeRoom();
}

void TfrmEffectControls::makeRoom()
{
    // Content that wants 420 in a window of 380 gives 40. A hidden window is left as it is, since
    // showEvent asks again.
    const int extra = wholeWidth() - width();
    if (extra <= 0 || !isVisible())
        return;
    // A docked window's size belongs to the main window's layout, so the change has to go through
    // it.
    if (isFloating())
        resize(width() + extra, height());
    else if (auto* site = qobject_cast<QMainWindow*>(parentWidget()))
        site->resizeDocks({this}, {width() + extra}, Qt::Horizontal);
}

QSize TfrmEffectControls::labelSize(const QString& text) const
{
    return fontMetrics().size(0, text) + QSize(12, 2);
}

void TfrmEffectControls::setEffectButton(TUlvEftType effect)
{
    // An effect without a button leaves the previous one checked.
    if (QAbstractButton* button = buttons_->button(int(effect)))
        button->setChecked(true);
}

void TfrmEffectControls::showDocument()
{
    const std::optional<VoiWindow> window = document_.window();
    const auto text = [this](const char* caption, double value) {
        return QString("%1 %2/%3")
            .arg(TranslateText(caption))
            .arg(roundHalfEvenLong(value))
            .arg(document_.levelCount());
    };
    // Deep samples need more room than the usual size leaves.
    if (const QSize widest = labelSize(text("Bredd:", -double(document_.levelCount())));
        centre_->width() < widest.width()) {
        // The widest text carries a minus sign: 65536 levels give "Bredd: -65536/65536", one
        // character more than the size set at the start. The labels never shrink again for a later
        // picture with fewer levels.
        centre_->setFixedSize(widest);
        width_->setFixedSize(widest);
        makeRoom();
    }
    centre_->setText(text("Mitt:", window ? window->center : 0));
    width_->setText(text("Bredd:", window ? window->width : 0));
    // Without a window both values read 0 and the whole panel is greyed.
    centre_->parentWidget()->setEnabled(window.has_value());
    // Both ids must stay in kButtons, as the result of the lookup is used unchecked.
    buttons_->button(int(ulveftManualWindowing))->setEnabled(window.has_value());
    buttons_->button(int(ulveftRotate))->setEnabled(document_.pixelsEditable());
}

} // namespace orvand
