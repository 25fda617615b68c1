#pragma once
// The button "Varning": red and bold while the patient has a warning note.

#include <QToolButton>

namespace orvand {

class WarningButton : public QToolButton {
public:
    explicit WarningButton(QAction* action);

    void showNote(const QString& text);
};

} // namespace orvand
