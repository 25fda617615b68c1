/*
 * Shows a wait cursor and a small progress panel on a form until the object is destroyed. A pixel
 * operation reports through callback(), which repaints the bar directly. An object made while the
 * form already has a panel only holds the cursor, and its updates do nothing.
 */
#include "imaging/dialogs/ProgressPanel.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace orvand {

ProgressPanel::ProgressPanel(QWidget* form)
{
    // Set before the early return because the destructor restores it in either case; override
    // cursors are stacked and must stay paired.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString name = "progressPanel";
    if (form->findChild<QFrame*>(name, Qt::FindDirectChildrenOnly))
        return;
    panel_ = new QFrame(form);
    panel_->setObjectName(name);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setAutoFillBackground(true);
    bar_ = new QProgressBar;
    bar_->setTextVisible(false);
    bar_->setFixedHeight(10);

    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(4, 4, 4, 3);
    layout->addWidget(new QLabel(TranslateText("Bearbetar bilden, vänta...")), 1, Qt::AlignCenter);
    layout->addWidget(bar_);
    panel_->resize(panel_->sizeHint().expandedTo({200, 100}));
    panel_->move((form->width() - panel_->width()) / 2, (form->height() - panel_->height()) / 2);
    panel_->show();
    panel_->repaint();
}

ProgressPanel::~ProgressPanel()
{
    // The pointer is a QPointer, so it is null when the form has already deleted the panel, and
    // deleting null does nothing.
    delete panel_;
    QApplication::restoreOverrideCursor();
}

void ProgressPanel::ProgressPanelUpdate(int min, int max, int position)
{
    if (!bar_ || (bar_->minimum() == min && bar_->maximum() == max && bar_->value() == position))
        return;
    // The range goes first, since QProgressBar ignores a value outside its current range.
    bar_->setRange(min, max);
    bar_->setValue(position);
    // The operation holds the window's thread, so a later paint would come only after it.
    bar_->repaint();
}

TEffectProgress ProgressPanel::callback()
{
    // Captures this object, so the callback must not be used after the panel is gone.
    return [this](int min, int max, int position) { ProgressPanelUpdate(min, max, position); };
}

void ShowErrorBox(const QString& text)
{
    showMessage({.kind = MessageKind::Error, .text = text, .caption = "Fel"});
}

} // namespace orvand
