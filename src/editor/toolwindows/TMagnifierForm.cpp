/*
 * Puts a picture view without margins into a panel with the surround colour and makes that the
 * content of a tool window, to which the magnifier adds only its names, position and size.
 */
#include "editor/toolwindows/TMagnifierForm.h"

#include "editor/mouse/EditorViews.h"

#include <QBoxLayout>

namespace orvand {

ViewToolWindow::ViewToolWindow(Description description, QWidget* parent)
    : ToolWindow(std::move(description), parent), image_(new TMagnifierImage)
{
    auto* panel = new QWidget;
    setBackgroundColor(*panel, kPictureSurround);
    panel->setMinimumSize(60, 60);
    // Clicking the view leaves the keyboard focus where it was.
    image_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins({});
    layout->addWidget(image_);
    setWidget(panel);
}

TMagnifierForm::TMagnifierForm(QWidget* parent)
    : ViewToolWindow(
          {"TMagnifierForm", "Magnifier", "Förstoringsglas", "Förstoringsglas", {0, 50}, {150, 150}}, parent)
{
}

} // namespace orvand
