/*
 * Filters the mouse events of a window's title bar and, at a right press, hides the content and
 * fixes the window to the height of its caption, or undoes both.
 */
#include "editor/toolwindows/TRollup.h"

#include <QDockWidget>
#include <QLayout>
#include <QMouseEvent>

namespace orvand {

TRollup::TRollup(QDockWidget& owner) : owner_(owner)
{
    owner.titleBarWidget()->installEventFilter(this);
    // Docking and floating both unroll, so the fixed size never follows the window into a panel.
    connect(&owner, &QDockWidget::topLevelChanged, this, [this] { SetisRolledUp(false); });
}

void TRollup::SetisRolledUp(bool rolledUp)
{
    rolledUp = rolledUp && owner_.isFloating();
    if (std::exchange(rolledUp_, rolledUp) == rolledUp)
        return;
    // Unrolling can only follow this step, as an unchanged state returns above, so fullSize_ is
    // set whenever it is needed.
    if (rolledUp)
        fullSize_ = owner_.size();
    owner_.widget()->setHidden(rolledUp);
    owner_.layout()->activate();
    if (rolledUp) {
        const QRect caption = owner_.titleBarWidget()->geometry();
        // The space above the caption is repeated below it: a caption at 2 with a height of 20
        // gives 24.
        owner_.setFixedSize(fullSize_.width(), caption.height() + 2 * caption.top());
    } else {
        owner_.setMinimumSize(0, 0);
        owner_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    owner_.resize(fullSize_);
}

bool TRollup::eventFilter(QObject*, QEvent* event)
{
    const bool pressed =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // The second of two quick presses arrives as a double click; left out, it would not toggle.
    if (!pressed || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return false;
    SetisRolledUp(!rolledUp_);
    return true;
}

} // namespace orvand
