/*
 * Lets the user pick a shared server or the private database, and closes with OK only when the
 * choice may be made and, for a server, a connection to it opens. The constructor fills the form
 * from the stored settings, and server() reads it back, adding the stored password where that is
 * allowed. accept() compares the result with the stored server, demands the stored password if
 * that server is being left, and then tries the connection. The brake on wrong passwords belongs
 * to the caller, so reopening the window does not reset it.
 */
#include "host/app/ServerDialog.h"

#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "host/app/Fields.h"
#include "platform/database/Connection.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

#include <tuple>

namespace orvand {

ServerDialog::ServerDialog(const std::optional<ConnectionSettings>& current, const QString& storedIn,
                           LocalBrake& proofs, QWidget* parent)
    : QDialog(parent), stored_(current), storedIn_(storedIn), proofs_(proofs),
      shared_(new QGroupBox("Använd en &gemensam PostgreSQL-server")), port_(new QSpinBox)
{
    setObjectName("serverDialog");
    setWindowTitle("Databasserver");
    shared_->setObjectName("shared");
    // Unticked, the group disables its fields and server() returns nothing, which means the
    // private database.
    shared_->setCheckable(true);
    port_->setObjectName("port");
    // Must come before the port is filled in below: a spin box stops at 99 by default and would
    // cut 5432 down to that.
    port_->setRange(1, 65535);

    auto* fields = new QFormLayout(shared_);
    host_ = addField(*fields, "&Server:", "host");
    fields->addRow("&Port:", port_);
    database_ = addField(*fields, "&Databas:", "database");
    user_ = addField(*fields, "&Användare:", "user");
    password_ = addSecretField(*fields, "&Lösenord:", "password");

    caFile_ = new QLineEdit;
    caFile_->setObjectName("caFile");
    auto* browse = new QPushButton("&Välj...");
    browse->setObjectName("chooseCaFile");
    auto* caRow = new QHBoxLayout;
    caRow->addWidget(caFile_);
    caRow->addWidget(browse);
    auto* caLabel = new QLabel("&CA-certifikat:");
    caLabel->setBuddy(caFile_);
    fields->addRow(caLabel, caRow);
    allowPlain_ = new QCheckBox("&Tillåt okrypterad anslutning utan kontroll av servern");
    allowPlain_->setObjectName("allowPlain");
    fields->addRow(allowPlain_);
    // Whoever holds a port on this computer first could ask for the password: only the server's own
    // account can serve its socket folder.
    socketHint_ = addNote(*fields, "Utan CA-certifikat kontrolleras inte vem som svarar på den här datorn. "
                                   "Ange hellre mappen för serverns Unix-socket, till exempel "
                                   "/var/run/postgresql.");
    socketHint_->setObjectName("socketHint");
    connect(browse, &QPushButton::clicked, this, [this] {
        if (const auto chosen = chooseFileToOpen({.title = "CA-certifikat",
                                                  .filter = "Certifikat (*.crt *.pem);;Alla filer (*)",
                                                  .start = caFile_->text()}))
            caFile_->setText(*chosen);
    });

    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    addNote(*form, "Utan gemensam server använder Orvand en egen databas på den här datorn.");
    addNote(*form, "En server på en annan dator måste ha ett certifikat som den angivna CA:n har utfärdat "
                   "för serverns namn, om inte okrypterad anslutning tillåts.");
    addNote(*form, "Det sparade lösenordet visas inte. Ändras något annat än lösenordet måste lösenordet "
                   "skrivas igen.");
    form->addRow(shared_);
    // Outside the group, which is disabled when the private database is chosen.
    if (current && !current->password.isEmpty()) {
        addNote(*form, "Byte till en annan server eller till den egna databasen kräver det nuvarande "
                       "sparade lösenordet.");
        // Created only when there is a stored password to prove. Otherwise the pointer stays null,
        // which mayLeaveTheStoredServer() takes as a server that cannot be left here.
        proof_ = addSecretField(*form, "&Nuvarande lösenord:", "storedPassword");
    } else if (current) {
        addNote(*form, unprovableText())->setObjectName("unprovable");
    }
    form->addRow(okCancelButtons(this));
    InitializeForm(this);

    // With no stored server the form suggests "orvand" as database and user; the other fields show
    // the defaults of ConnectionSettings.
    const ConnectionSettings shown =
        current.value_or(ConnectionSettings{.database = "orvand", .user = "orvand"});
    shared_->setChecked(current.has_value());
    host_->setText(shown.host);
    port_->setValue(shown.port);
    database_->setText(shown.database);
    user_->setText(shown.user);
    caFile_->setText(shown.caFile);
    allowPlain_->setChecked(shown.allowPlain);
    // Only a placeholder, so the field's text stays empty and passwordFor() can tell that no new
    // password was typed.
    if (current && !current->password.isEmpty())
        password_->setPlaceholderText("(sparat)");
    host_->setPlaceholderText("namn, adress eller socketmapp");
    const auto showHint = [this] {
        // A temporary settings object, so that tls() judges the values as typed and trimmed, just
        // as server() will read them.
        const ConnectionSettings typed{.host = host_->text().trimmed(),
                                       .caFile = caFile_->text().trimmed(),
                                       .allowPlain = allowPlain_->isChecked()};
        socketHint_->setVisible(!typed.host.isEmpty() && typed.tls() == ConnectionSettings::Tls::Offered &&
                                !typed.allowPlain);
    };
    connect(host_, &QLineEdit::textChanged, this, showHint);
    connect(caFile_, &QLineEdit::textChanged, this, showHint);
    connect(allowPlain_, &QCheckBox::toggled, this, showHint);
    // The fields were filled before the signals were connected, so the first state has to be set
    // by hand.
    showHint();
}

namespace {

// Everything that identifies a server except its password. Changing the port from 5432 to 5433, or
// only ticking the box for plain connections, therefore makes it another server.
auto targetOf(const ConnectionSettings& server)
{
    return std::tuple(server.host, server.port, server.database, server.user, server.caFile,
                      server.allowPlain);
}

/// Compares in a time that tells nothing of how much of the guess was right.
bool sameSecret(const QString& typed, const QString& stored)
{
    // Both digests are 32 bytes whatever was typed, so the loop runs equally long for each guess
    // and the index fits both arrays.
    const QByteArray a = QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(stored.toUtf8(), QCryptographicHash::Sha256);
    unsigned char differs = 0;
    // Collects the differences without stopping at the first: equal bytes give 0, and one unequal
    // pair leaves a bit set for good.
    for (qsizetype i = 0; i < a.size(); ++i)
        differs |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differs == 0;
}

} // namespace

QString ServerDialog::unprovableText() const
{
    return QString("Den sparade servern har inget sparat lösenord, så ett byte kan inte styrkas här. För att "
                   "byta till en annan server eller till den egna databasen: avsluta Orvand, ta bort filen "
                   "%1 och starta Orvand igen.")
        .arg(storedIn_);
}

// Refuses in a fixed order: nothing to prove with, a wait still running, an empty field, a wrong
// password. Only the last counts as a guess.
bool ServerDialog::mayLeaveTheStoredServer()
{
    // Anyone may sit at the log-in window: leaving the stored server would let them point every later
    // log-in, and the site's password, elsewhere. Only whoever may change the user's own files can
    // leave a server that admits without a password.
    if (!proof_) {
        ShowInformation(unprovableText());
        return false;
    }
    // Asked before the comparison, so during a wait even the right password is refused and the
    // answer gives nothing away.
    if (const int wait = proofs_.secondsToWait(); wait > 0) {
        ShowInformation(
            QString("För många felaktiga lösenord. Vänta %1 sekunder och försök sedan igen.").arg(wait));
        return false;
    }
    const QString typed = proof_->text();
    // Pressing OK with the field empty costs no wait.
    if (typed.isEmpty()) {
        ShowInformation("Det nuvarande sparade lösenordet måste skrivas in för att byta server!");
        return false;
    }
    // Checked here alone, so the brake is this program's: without it the site's database password could
    // be guessed at the window as fast as one can type.
    if (!sameSecret(typed, stored_->password)) {
        const int wait = proofs_.wrongGuess();
        ShowInformation(QString("Det nuvarande sparade lösenordet måste skrivas in för att byta server!\r\r"
                                "Nästa försök kan göras om %1 sekunder.")
                            .arg(wait));
        return false;
    }
    // Clears the count even if the new server then fails to answer; the proof stays in its field
    // for the next OK.
    proofs_.rightGuess();
    return true;
}

// A typed password wins. With the field empty, an unchanged server gets the stored password, while
// the same server with another port gets an empty one. An empty field thus means "keep", not
// "remove".
QString ServerDialog::passwordFor(const ConnectionSettings& chosen) const
{
    if (!chosen.password.isEmpty() || !stored_)
        return chosen.password;
    return targetOf(chosen) == targetOf(*stored_) ? stored_->password : QString();
}

// False when nothing is stored, so a first choice of server needs no proof, and false when only
// the password differs.
bool ServerDialog::leavesTheStoredServer(const std::optional<ConnectionSettings>& chosen) const
{
    return stored_ && (!chosen || targetOf(*chosen) != targetOf(*stored_));
}

std::optional<ConnectionSettings> ServerDialog::server() const
{
    if (!shared_->isChecked())
        return {};
    // Trimmed so that a stray space does not count as another server. The password is taken as
    // typed, since spaces may belong to it.
    ConnectionSettings chosen{.host = host_->text().trimmed(),
                              .port = port_->value(),
                              .database = database_->text().trimmed(),
                              .user = user_->text().trimmed(),
                              .password = password_->text(),
                              .caFile = caFile_->text().trimmed(),
                              .allowPlain = allowPlain_->isChecked()};
    chosen.password = passwordFor(chosen);
    return chosen;
}

void ServerDialog::accept()
{
    const auto chosen = server();
    // Without this a user who changed the server would not know why it asks for a password.
    const bool withheld = chosen && chosen->password.isEmpty() && stored_ && !stored_->password.isEmpty();
    const QString failure = withheld
                                ? "Det gick inte att ansluta till databasen! Det sparade lösenordet skickas "
                                  "bara till den server som det sparades för: skriv lösenordet igen."
                                : "Det gick inte att ansluta till databasen!";
    // Comes before the trial connection, so without the proof nothing is sent to the newly typed
    // server. Returning without QDialog::accept() keeps the window open.
    if (leavesTheStoredServer(chosen) && !mayLeaveTheStoredServer())
        return;
    // An empty host has to be stopped here, because SiteLocation reads a stored empty host as the
    // private database. Any other server must open a trial connection, which is dropped at once;
    // the private database is accepted untried.
    if (chosen && chosen->host.isEmpty())
        ShowInformation("Serverns namn måste fyllas i!");
    else if (!chosen || guarded(failure, [&] { Connection(*chosen).open(); }))
        QDialog::accept();
}

} // namespace orvand
