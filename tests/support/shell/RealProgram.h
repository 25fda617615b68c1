#pragma once
// The built program on a display of its own (Xvfb with a window manager), worked from outside with
// keys and the mouse. Every wait throws when it times out, with what the program has printed.

#include <QProcess>

namespace orvand {

class RealProgram {
public:
    enum class Focus { Take, Leave };

    RealProgram();
    ~RealProgram();

    void start(const QStringList& arguments);
    /// The exit code; throws after a crash.
    int waitForExit();
    void terminate() { program_.terminate(); }
    void crash();

    /// Waits for a visible window whose title contains the text. One behind a dialog cannot take the focus.
    void waitForWindow(const QString& titlePart, Focus focus = Focus::Take);
    /// Such as "Return", "Tab" or "ctrl+q".
    void press(const QString& keys);
    /// "\t" is the tab key and "\r" the return key.
    void type(const QString& text);

private:
    QString xdotool(const QStringList& arguments) const;
    void launch(QProcess& process, const QString& program, const QStringList& arguments);
    void await(const QString& what, const std::function<bool()>& condition);

    QProcessEnvironment environment_;
    QProcess display_;
    QProcess windowManager_;
    QProcess program_;
};

} // namespace orvand
