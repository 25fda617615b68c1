/*
 * Fills its frame with the current colour; a double click goes to choose(), which updates the
 * panel before it tells onChosen.
 */
#include "admin/register/TDBColorPanel.h"

#include "core/prompts/Prompts.h"

#include <QPainter>

namespace orvand {

TDBColorPanel::TDBColorPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumSize(fontMetrics().height() * 2, fontMetrics().height() * 3 / 2);
}

void TDBColorPanel::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void TDBColorPanel::choose()
{
    if (!onChosen)
        return;
    if (const std::optional<QColor> chosen = chooseColor(color_)) {
        // setColor() does not call onChosen, so code can set a colour without setting off the
        // handler.
        setColor(*chosen);
        onChosen(*chosen);
    }
}

void TDBColorPanel::mouseDoubleClickEvent(QMouseEvent*)
{
    choose();
}

void TDBColorPanel::paintEvent(QPaintEvent* event)
{
    if (color_.isValid())
        QPainter(this).fillRect(rect(), color_);
    // Drawn last, because the fill covers all of rect(), border included.
    QFrame::paintEvent(event);
}

} // namespace orvand
