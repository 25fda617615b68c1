// The log-in window. It holds the main connection, which it lends to the module.
#pragma once

#include "orvand/orvand.h"
#include "platform/database/Connection.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvand {

struct Account;

class LoginWindow : public TUlvLoginWindow {
    Q_OBJECT

public:
    LoginWindow();

    Connection& Database1() override { return database_; }
    void prepareForLogin() override;

    /// Says which site this is. Without `mayChangeServer` the server button is hidden.
    void setSite(const QString& description, bool mayChangeServer);
    void logIn(const QString& name, const QString& password);

Q_SIGNALS:
    void loggedIn(const orvand::TUlvenorUser& user);
    void serverRequested();
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool renewPassword(Account& account, const QString& oldPassword);

    Connection database_{{}, Connection::Mode::Standing};
    QLabel* site_;
    QLineEdit* name_;
    QLineEdit* password_;
    QPushButton* server_;
};

} // namespace orvand
