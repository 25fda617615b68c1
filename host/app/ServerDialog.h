// Chooses between the private database and a shared PostgreSQL server. A server is accepted only
// when it answers. The window opens before anyone has logged in, so it never shows the stored
// password, sends it only to the very server that it was stored for, and lets the stored server be
// left only by someone who types its password, under a brake; a stored server without a password is
// left only by removing the file that it is stored in.
#pragma once

#include "host/app/LocalBrake.h"
#include "platform/database/ConnectionSettings.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace orvand {

class ServerDialog : public QDialog {
public:
    /// `storedIn` is the file that holds the stored server; `proofs` counts wrong guesses of its
    /// password for as long as the program runs.
    ServerDialog(const std::optional<ConnectionSettings>& current, const QString& storedIn,
                 LocalBrake& proofs, QWidget* parent = nullptr);

    /// Nothing stands for the private database.
    std::optional<ConnectionSettings> server() const;
    void accept() override;

private:
    /// The stored password when nothing but the password is left as stored, so that it never goes to
    /// a server that someone at the log-in window has typed in.
    QString passwordFor(const ConnectionSettings& chosen) const;
    /// Another server, or the private database, in place of the stored server.
    bool leavesTheStoredServer(const std::optional<ConnectionSettings>& chosen) const;
    /// Tells why not, when not.
    bool mayLeaveTheStoredServer();
    QString unprovableText() const;

    std::optional<ConnectionSettings> stored_;
    QString storedIn_;
    LocalBrake& proofs_;
    QGroupBox* shared_;
    QLineEdit* host_;
    QSpinBox* port_;
    QLineEdit* database_;
    QLineEdit* user_;
    QLineEdit* password_;
    /// The stored password, typed to show that whoever changes the server knows it.
    QLineEdit* proof_ = nullptr;
    QLineEdit* caFile_;
    QCheckBox* allowPlain_;
    QLabel* socketHint_;
};

} // namespace orvand
