#pragma once
// The built program on a display of its own (Xvfb with a window manager), worked from outside with
// keys and the mouse. Every wait throws when it times out, with what the program has printed.

#include <QPoint>
#include <QProcess>

namespace orvand {

class RealProgram {
public:
    enum class Focus { Take, Leave };
    enum class Button { Left = 1, Right = 3 };

    RealProgram();
    ~RealProgram();

    /// For the environment of the next start.
    void setVariable(const QString& name, const QString& value) { environment_.insert(name, value); }
    void start(const QStringList& arguments);
    /// The exit code; throws after a crash.
    int waitForExit();
    void terminate() { program_.terminate(); }
    void crash();

    /// Waits for a visible window whose title contains the text. One behind a dialog cannot take the focus.
    void waitForWindow(const QString& titlePart, Focus focus = Focus::Take);
    /// Some other window must remain.
    void waitUntilClosed(const QString& titlePart);
    void await(const QString& what, const std::function<bool()>& condition);

    void click(QPoint onScreen, Button button = Button::Left);
    /// Such as "Return", "Tab" or "ctrl+q".
    void press(const QString& keys);
    /// "\t" is the tab key and "\r" the return key.
    void type(const QString& text);

private:
    QString xdotool(const QStringList& arguments) const;
    void launch(QProcess& process, const QString& program, const QStringList& arguments);
    /// Their ids. Throws when the program has ended.
    QStringList visibleWindows();
    QString windowCalled(const QString& titlePart, const QStringList& among) const;

    QProcessEnvironment environment_;
    QProcess display_;
    QProcess windowManager_;
    QProcess program_;
};

} // namespace orvand
