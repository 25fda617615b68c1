// Chooses between the private database and a shared PostgreSQL server. A server is accepted only
// when it answers. The window opens before anyone has logged in, so it never shows the stored
// password, sends it only to the very server that it was stored for, and lets the stored server be
// left only by someone who types its password.
#pragma once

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
    explicit ServerDialog(const std::optional<ConnectionSettings>& current, QWidget* parent = nullptr);

    /// Nothing stands for the private database.
    std::optional<ConnectionSettings> server() const;
    void accept() override;

private:
    /// The stored password when nothing but the password is left as stored, so that it never goes to
    /// a server that someone at the log-in window has typed in.
    QString passwordFor(const ConnectionSettings& chosen) const;
    /// Another server, or the private database, in place of the stored server.
    bool leavesTheStoredServer(const std::optional<ConnectionSettings>& chosen) const;

    std::optional<ConnectionSettings> stored_;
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
