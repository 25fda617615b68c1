// One user's time in the module: logging out, and taking up the work after the next log-in.
#pragma once

#include <QObject>

#include <utility>

namespace orvand {

class Module;
class TUlvLoginWindow;

class UserSession : public QObject {
public:
    UserSession(Module& module, TUlvLoginWindow& login);
    ~UserSession() override;

    void logOut();
    /// Takes up the work after a log-in. False while the host's connection says that nobody has.
    bool resume();
    /// The patient who was open at the log-out, once; 0 when there was none.
    int takePreviousPatient() { return std::exchange(previousPatient_, 0); }
    int previousPatient() const { return previousPatient_; }

    /// The host is waiting for the user to choose a patient, so there is no logging out now.
    bool hostWaitsForPatient = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addCommands();
    void leadToLogOut();

    Module& module_;
    TUlvLoginWindow& login_;
    int previousPatient_ = 0;
    /// A removed user is to be logged out once the dialogs in front of the main window are closed.
    bool logOutWaits_ = false;
};

} // namespace orvand
