/*
 * A tool button that follows its action and changes only its colours with the note.
 */
#include "archive/patient/WarningButton.h"

namespace orvand {

WarningButton::WarningButton(QAction* action)
{
    setObjectName("warningButton");
    setDefaultAction(action);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WarningButton::showNote(const QString& text)
{
    // Only whether the text is empty counts; it is not displayed. An empty style sheet brings back
    // the normal look.
    setStyleSheet(text.isEmpty() ? ""
                                 : "QToolButton { background: red; color: white; font-weight: bold;"
                                   " border: 1px solid #900000; border-radius: 3px; padding: 2px; }");
}

} // namespace orvand
