/*
 * Drives widgets found by object name, and acts inside modal dialogs. Typing goes in as key
 * events, so the line edit's own handling runs. A dialog is caught by a timer that ticks within
 * the event loop the dialog itself runs, so an OnNextDialog has to exist before the call that
 * opens it.
 */
#include "support/core/Widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace orvand {

void click(const QObject& parent, const QString& name)
{
    // An action wins over a button of the same name.
    if (auto* action = parent.findChild<QAction*>(name)) {
        EXPECT_TRUE(action->isEnabled()) << name.toStdString() << " is disabled";
        action->trigger();
        return;
    }
    auto& button = child<QAbstractButton>(parent, name);
    EXPECT_TRUE(button.isEnabled()) << name.toStdString() << " is disabled";
    button.click();
}

void typeInto(const QObject& parent, const QString& name, const QString& text)
{
    auto& edit = child<QLineEdit>(parent, name);
    const auto press = [&](int key, const QString& typed) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QApplication::sendEvent(&edit, &event);
    };
    edit.selectAll();
    press(Qt::Key_Delete, {});
    // One event per character, so a limit of 3 turns "abcd" into "abc".
    for (const QChar c : text)
        press(Qt::Key_unknown, c);
}

OnNextDialog::OnNextDialog(std::function<void(QDialog&)> act)
{
    // A dialog that is open already must not pass for the next one.
    const QPointer<QWidget> alreadyOpen = QApplication::activeModalWidget();
    QObject::connect(&timer_, &QTimer::timeout, [this, alreadyOpen, act = std::move(act)] {
        const QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == alreadyOpen)
            return;
        // Stopped before `act` runs, because `act` may run an event loop, in which another tick
        // would enter here again.
        timer_.stop();
        acted_ = true;
        answering_.reset();
        try {
            act(*dialog);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        // `act` may have deleted the dialog, which makes the pointer null. The qualified call
        // bypasses an override of done() in the dialog's class.
        if (dialog && dialog->isVisible())
            dialog->QDialog::done(QDialog::Rejected);
    });
    timer_.start(5);
}

OnNextDialog::~OnNextDialog()
{
    EXPECT_TRUE(acted_) << "No dialog was opened";
}

} // namespace orvand
