/*
 * Builds the log-in form and turns a typed name and password into a logged-in user. logIn() opens
 * the database connection, has the password checked under a brake and, when it has expired, makes
 * the user replace it before loggedIn is emitted. Quitting and changing the server are only
 * signalled, for the window's owner to carry out. The connection is a member, so it outlasts each
 * log-in attempt.
 */
#include "host/app/LoginWindow.h"

#include "core/credentials/WrongTries.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "host/app/Accounts.h"
#include "host/app/Fields.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPushButton>

namespace orvand {

LoginWindow::LoginWindow()
{
    setObjectName("Login");
    setWindowTitle("Orvand - Logga in");
    auto* form = new QFormLayout(this);
    // Ties the window to its layout's size, so it follows when setSite() changes the text or hides
    // the server button.
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->setContentsMargins(20, 16, 20, 16);
    QLabel* title = addNote(*form, "Orvand");
    QFont large = title->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    title->setFont(large);
    site_ = addNote(*form, {});
    name_ = addField(*form, "&Användarnamn:", "UserName");
    password_ = addSecretField(*form, "Lös&enord:", "Password");

    auto* buttons = new QDialogButtonBox;
    QPushButton* enter = buttons->addButton("&Logga in", QDialogButtonBox::AcceptRole);
    QPushButton* quit = buttons->addButton("Avsluta", QDialogButtonBox::RejectRole);
    server_ = buttons->addButton("&Server...", QDialogButtonBox::ResetRole);
    enter->setObjectName("logInButton");
    enter->setDefault(true);
    form->addRow(buttons);
    InitializeForm(this);

    connect(enter, &QPushButton::clicked, this, [this] { logIn(name_->text(), password_->text()); });
    connect(quit, &QPushButton::clicked, this, &LoginWindow::quitRequested);
    connect(server_, &QPushButton::clicked, this, &LoginWindow::serverRequested);
    connect(name_, &QLineEdit::returnPressed, password_, qOverload<>(&QWidget::setFocus));
    connect(password_, &QLineEdit::returnPressed, enter, &QPushButton::click);
}

void LoginWindow::prepareForLogin()
{
    name_->clear();
    password_->clear();
    name_->setFocus();
}

void LoginWindow::setSite(const QString& description, bool mayChangeServer)
{
    site_->setText(description);
    server_->setVisible(mayChangeServer);
}

void LoginWindow::logIn(const QString& name, const QString& password)
{
    // Emptied before anything can fail, so no outcome leaves the password in the window. The
    // button's handler passes a copy of the text, which this does not touch.
    password_->clear();
    std::optional<Account> account;
    const bool answered = guarded("Det gick inte att logga in!", [&] {
        if (!database_.isAlive())
            database_.close();
        database_.open();
        const bool right = checkSecretWithBrake(database_, SecretCheck::LogIn, name,
                                                "Felaktigt användarnamn eller lösenord!", [&] {
                                                    // The check wants only a yes or no, so the account
                                                    // itself leaves through the captured variable.
                                                    account = authenticate(database_, name, password);
                                                    return account.has_value();
                                                });
        // Leaves the lambda alone, with account still empty, so the test below puts the focus back
        // on the password.
        if (!right)
            return;
        // Cancelling the renewal drops the account: an expired password alone never logs anyone
        // in.
        if (account->passwordExpired && !renewPassword(*account, password))
            account.reset();
    });
    // Both are needed: after a wrong password account is empty, while an error during the renewal
    // can leave it set.
    if (answered && account)
        Q_EMIT loggedIn(account->user);
    else
        password_->setFocus();
}

// Asks until a new password is accepted and stored, or returns false as soon as either prompt is
// cancelled. Errors from storing it pass to the guard in logIn().
bool LoginWindow::renewPassword(Account& account, const QString& oldPassword)
{
    ShowInformation("Lösenordet är för gammalt och måste bytas.");
    const auto ask = [](const char* prompt, QString& typed) {
        return InputQueryForm(TranslateText("Byt lösenord"), TranslateText(prompt), typed, '*');
    };
    for (;;) {
        // Declared inside the loop so that both prompts start empty again after a refused
        // password.
        QString password;
        QString confirmation;
        if (!ask("Nytt lösenord:", password) || !ask("Bekräfta nytt lösenord:", confirmation))
            return false;
        const QString problem =
            password == oldPassword ? "Samma lösenord som förut!" : passwordProblem(password, confirmation);
        if (problem.isEmpty()) {
            changePassword(database_, account, password);
            return true;
        }
        ShowInformation(problem);
    }
}

void LoginWindow::closeEvent(QCloseEvent* event)
{
    // The window stays open; whoever receives quitRequested decides what happens next.
    event->ignore();
    Q_EMIT quitRequested();
}

} // namespace orvand
