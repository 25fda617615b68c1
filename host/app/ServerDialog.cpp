#include "host/app/ServerDialog.h"

#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "host/app/Fields.h"
#include "platform/database/Connection.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QSpinBox>

#include <tuple>

namespace orvand {

ServerDialog::ServerDialog(const std::optional<ConnectionSettings>& current, QWidget* parent)
    : QDialog(parent), stored_(current), shared_(new QGroupBox("Använd en &gemensam PostgreSQL-server")),
      port_(new QSpinBox)
{
    setObjectName("serverDialog");
    setWindowTitle("Databasserver");
    shared_->setObjectName("shared");
    shared_->setCheckable(true);
    port_->setObjectName("port");
    port_->setRange(1, 65535);

    auto* fields = new QFormLayout(shared_);
    host_ = addField(*fields, "&Server:", "host");
    fields->addRow("&Port:", port_);
    database_ = addField(*fields, "&Databas:", "database");
    user_ = addField(*fields, "&Användare:", "user");
    password_ = addSecretField(*fields, "&Lösenord:", "password");

    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    addNote(*form, "Utan gemensam server använder Orvand en egen databas på den här datorn.");
    addNote(*form, "Det sparade lösenordet visas inte. Ändras server, port, databas eller användare "
                   "måste lösenordet skrivas igen.");
    form->addRow(shared_);
    form->addRow(okCancelButtons(this));
    InitializeForm(this);

    const ConnectionSettings shown =
        current.value_or(ConnectionSettings{.database = "orvand", .user = "orvand"});
    shared_->setChecked(current.has_value());
    host_->setText(shown.host);
    port_->setValue(shown.port);
    database_->setText(shown.database);
    user_->setText(shown.user);
    if (current && !current->password.isEmpty())
        password_->setPlaceholderText("(sparat)");
}

QString ServerDialog::passwordFor(const ConnectionSettings& chosen) const
{
    if (!chosen.password.isEmpty() || !stored_)
        return chosen.password;
    const auto target = [](const ConnectionSettings& server) {
        return std::tuple(server.host, server.port, server.database, server.user);
    };
    return target(chosen) == target(*stored_) ? stored_->password : QString();
}

std::optional<ConnectionSettings> ServerDialog::server() const
{
    if (!shared_->isChecked())
        return {};
    ConnectionSettings chosen{.host = host_->text().trimmed(),
                              .port = port_->value(),
                              .database = database_->text().trimmed(),
                              .user = user_->text().trimmed(),
                              .password = password_->text()};
    chosen.password = passwordFor(chosen);
    return chosen;
}

void ServerDialog::accept()
{
    const auto chosen = server();
    if (chosen && chosen->host.isEmpty())
        ShowInformation("Serverns namn måste fyllas i!");
    else if (!chosen ||
             guarded("Det gick inte att ansluta till databasen!", [&] { Connection(*chosen).open(); }))
        QDialog::accept();
}

} // namespace orvand
