/*
 * Builds a dock window with a caption of its own and moves the place, size and rolled-up state of
 * a floating one between the settings and the widget. floatAsStored() reads place and size,
 * showEvent() reads the rolled-up state, and closeEvent() writes them back. The windows share one
 * section, so each key starts with the window's prefix.
 */
#include "editor/toolwindows/ToolWindow.h"

#include "core/settings/Settings.h"
#include "core/widgets/FittingScrollArea.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace orvand {
namespace {

const QString kSection = "ImageEditor";

} // namespace

// The base takes its title before the description is moved from. withCaption() reads description_,
// so that member has to stay declared ahead of rollup_.
ToolWindow::ToolWindow(Description description, QWidget* parent)
    : QDockWidget(description.title, parent), description_(std::move(description)), rollup_(withCaption())
{
    setObjectName(description_.className);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::TopDockWidgetArea);
    setAttribute(Qt::WA_WindowPropagation);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    hide();
}

/// The desktop's own caption would keep the right click to itself.
QDockWidget& ToolWindow::withCaption()
{
    auto* closer = new QToolButton;
    closer->setObjectName("closeToolWindow");
    closer->setText("×");
    closer->setToolTip("Stäng");
    closer->setAutoRaise(true);
    closer->setFocusPolicy(Qt::NoFocus);
    closer->setFixedSize(18, 16);
    connect(closer, &QToolButton::clicked, this, &QWidget::close);

    auto* caption = new QWidget;
    caption->setBackgroundRole(QPalette::Midlight);
    caption->setAutoFillBackground(true);
    auto* title = new QLabel(description_.title);
    title->setForegroundRole(QPalette::WindowText);
    auto* row = new QHBoxLayout(caption);
    row->setContentsMargins(6, 1, 1, 1);
    row->addWidget(title, 1);
    row->addWidget(closer);
    setTitleBarWidget(caption);
    return *this;
}

void ToolWindow::setScrollingWidget(QWidget* content)
{
    setWidget(new FittingScrollArea(content));
}

int ToolWindow::wholeWidth() const
{
    const auto* area = qobject_cast<const QScrollArea*>(widget());
    if (!area || !area->widget())
        return sizeHint().width();
    // What the dock adds around the scroll area. With hints of 210 and 200 it is 10, so content at
    // least 300 wide and a scroll bar of 15 give 325.
    const int frame = sizeHint().width() - area->sizeHint().width();
    return frame + area->widget()->minimumSizeHint().width() + area->verticalScrollBar()->sizeHint().width();
}

void ToolWindow::floatAsStored()
{
    const auto stored = [this](const char* key, int fallback) {
        return readIntSetting(kSection, description_.prefix + key, fallback);
    };
    // Comes before move() and resize(), since the main window's layout decides the geometry of a
    // docked window.
    setFloating(true);
    move(stored("PosX", description_.position.x()), stored("PosY", description_.position.y()));
    // A default QSize is -1 by -1 and so not valid, which selects the size hint.
    const QSize usual = description_.size.isValid() ? description_.size : sizeHint();
    resize(stored("Width", usual.width()), stored("Height", usual.height()));
}

void ToolWindow::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for instance after minimizing, and must not
    // bring back an older stored state.
    if (!event->spontaneous() && isFloating())
        rollup_.SetisRolledUp(readIntSetting(kSection, description_.prefix + "IsRolledUp", 0) != 0);
    QDockWidget::showEvent(event);
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    // Closing a hidden or docked window leaves the stored values as they are.
    if (isFloating() && isVisible()) {
        WriteSetting(kSection, description_.prefix + "IsRolledUp", rollup_.isRolledUp() ? -1 : 0);
        // The state is written before this resets it, and the size is read afterwards, so Height
        // is taken with the roll-up off.
        rollup_.SetisRolledUp(false);
        for (const auto& [key, value] : {std::pair("PosX", x()), std::pair("PosY", y()),
                                         std::pair("Width", width()), std::pair("Height", height())})
            WriteSetting(kSection, description_.prefix + key, value);
    }
    QDockWidget::closeEvent(event);
}

} // namespace orvand
