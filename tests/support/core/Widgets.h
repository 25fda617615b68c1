#pragma once
// Finding and operating widgets by their object names, and acting inside modal dialogs.

#include "support/AnsweringWindows.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <optional>
#include <stdexcept>

namespace orvand {

/// Throws, and so fails the test, when there is no such child.
template <typename T>
T& child(const QObject& parent, const QString& name)
{
    if (T* found = parent.findChild<T*>(name))
        return *found;
    throw std::runtime_error("no child named " + name.toStdString());
}

/// Clicks a button or triggers an action; fails the test when it is disabled.
void click(const QObject& parent, const QString& name);

/// Replaces a line edit's text as typing would, through its validator and length limit.
void typeInto(const QObject& parent, const QString& name, const QString& text);

/// Runs `act` inside the next modal dialog that opens while this object lives. A dialog that `act`
/// leaves open is rejected. Fails the test if no dialog came.
class OnNextDialog {
public:
    explicit OnNextDialog(std::function<void(QDialog&)> act);
    ~OnNextDialog();

private:
    QTimer timer_;
    bool acted_ = false;
    std::optional<AnsweringWindows> answering_{std::in_place};
};

} // namespace orvand
