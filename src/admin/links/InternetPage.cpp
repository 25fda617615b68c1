/*
 * Builds four groups of settings and keeps them in step with what is stored. Most fields are bound
 * to their setting when they are built, while the password, the connection mode, the upload button
 * and the picture directory are filled in by load(). Changes are written as the user makes them,
 * after a check of the right to change in the handlers written here. The connection test and the
 * language file buttons share one service link.
 */
#include "admin/links/InternetPage.h"

#include "admin/catalogues/DirectoryTable.h"
#include "admin/links/LanguageFileExchange.h"
#include "admin/patients/DialogParts.h"
#include "admin/register/ReadOnlyView.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/widgets/RadioGroup.h"
#include "core/widgets/TCheckedGroupBox.h"
#include "records/store/PictureCatalog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace orvand {

namespace {

const QString kConnectFailure = "Det gick inte att ansluta till Internet!";

// The values are the positions of the two choices in the radio group, so their order must match
// the list of texts in connectionGroup().
enum Mode { AlwaysConnected, DialUp };

void enableWith(QCheckBox* box, QWidget* dependent)
{
    // The toggled signal comes only when the box changes, so the starting state has to be set
    // separately.
    dependent->setEnabled(box->isChecked());
    QObject::connect(box, &QCheckBox::toggled, dependent, &QWidget::setEnabled);
}

} // namespace

InternetPage::InternetPage(RegisterSession& session)
    : RegisterPage(session), link_(session.context.showerrormessages)
{
    auto* top = new QHBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    top->addWidget(connectionGroup(), 1);
    top->addWidget(proxyGroup(), 1);
    layout->addWidget(updateGroup());
    // The group is built even when translation is off and is then only hidden, because load() uses
    // its upload button in either case.
    QGroupBox* language = languageGroup();
    layout->addWidget(language);
    language->setVisible(isTranslationEnabled());
    layout->addStretch();
}

QGroupBox* InternetPage::connectionGroup()
{
    mode_ = named<RadioGroup>("connectionMode", "Anslutning",
                              QStringList{"Alltid ansluten", "Anslut via fjärranslutning:"});
    dialUpEntries_ = named<QComboBox>("dialUpEntries");
    // idClicked is sent for clicks by the user and not when code checks a button, so showing the
    // stored mode does not write it again.
    connect(mode_->buttons(), &QButtonGroup::idClicked, this, [this](int mode) {
        // The click has already moved the mark, so a refused change must be undone by showing the
        // stored mode again.
        if (!allowsChange())
            return loadConnectionMode();
        settings::alwaysConnected.write(mode == AlwaysConnected ? "1" : "0");
        dialUpEntries_->setEnabled(mode == DialUp);
        // Choosing either mode clears the proxy box. The box is created after this handler, in
        // proxyGroup(), which works because the handler runs only on a click.
        proxy_->setChecked(false);
    });
    // textActivated also comes from the user alone, so refilling the list in loadConnectionMode()
    // does not overwrite the stored entry.
    connect(dialUpEntries_, &QComboBox::textActivated, this, [this](const QString& entry) {
        if (!allowsChange())
            return loadConnectionMode();
        settings::dialUpEntry.write(entry);
    });
    mode_->layout()->addWidget(dialUpEntries_);
    addButton(mode_->layout(), "testConnection", "Prova anslutning", [this] {
        testConnection();
    })->setProperty(changesNothing, true);
    return mode_;
}

QGroupBox* InternetPage::proxyGroup()
{
    auto* server = new QLineEdit;
    settings().bind(server, settings::proxyServer);
    auto* port = new QSpinBox;
    port->setRange(settings::proxyPort.least, settings::proxyPort.most);
    settings().bind(port, settings::proxyPort);
    proxy_ = new TCheckedGroupBox("Använd Proxy Server");
    // Ticking the box stores the server and port as they are shown, so values that the user never
    // touched are written too.
    settings().bind(proxy_, settings::useProxy, [=](bool used) {
        if (used) {
            settings::proxyServer.write(server->text());
            settings::proxyPort.write(QString::number(port->value()));
        }
    });

    QCheckBox* logIn =
        settings().checkBox("Proxyservern kräver användarnamn och lösenord", settings::proxyNeedsLogIn);
    auto* user = new QLineEdit;
    settings().bind(user, settings::proxyUser);
    password_ = named<QLineEdit>("ProxySettings/Password");
    password_->setEchoMode(QLineEdit::Password);
    // The password goes through the protected settings instead of bind(), and is written at each
    // edit. textEdited is not sent for setText(), so load() can fill the field without writing it
    // back.
    connect(password_, &QLineEdit::textEdited, this, [this](const QString& password) {
        guarded("Det gick inte att spara uppgifterna!", [&] {
            // Must come before the write, and inside guarded() so that a refusal is handled there
            // like a failed write.
            requireWriteRight(context());
            writeProtectedSetting("ProxySettings", "Password", password);
        });
    });

    auto* form = new QFormLayout(proxy_);
    form->addRow("Server:", server);
    form->addRow("Port:", port);
    form->addRow(logIn);
    form->addRow("Användarnamn:", user);
    form->addRow("Lösenord:", password_);
    enableWith(logIn, user);
    enableWith(logIn, password_);
    return proxy_;
}

QGroupBox* InternetPage::updateGroup()
{
    QCheckBox* automatic = settings().checkBox(
        "Ladda automatiskt ner den senaste versionen av Orvand från Internet", settings::autoUpdate);
    auto* interval = new QComboBox;
    interval->addItems(
        {"Var sjätte timme", "Var tolfte timme", "En gång om dagen", "Var tredje dag", "En gång i veckan"});
    interval->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    settings().bind(interval, settings::autoUpdateInterval);
    QCheckBox* notify =
        settings().checkBox("Visa meddelanderutor vid uppdatering", settings::autoUpdateNotifies);
    // Must follow the creation of the check boxes through settings(), because their state at this
    // point decides whether the dependent fields start enabled.
    enableWith(automatic, interval);
    enableWith(automatic, notify);
    directory_ = named<QLabel>("updateDirectory");
    // Keeps a path that happens to contain markup characters from being shown as rich text.
    directory_->setTextFormat(Qt::PlainText);
    directory_->setWordWrap(true);

    auto* group = new QGroupBox("Automatisk uppdatering av Orvand");
    auto* form = new QFormLayout(group);
    form->addRow(automatic);
    form->addRow("Tidsintervall mellan versionskontroller:", interval);
    form->addRow(notify);
    form->addRow(settings().checkBox("Kontrollera/ladda automatiskt ner Orvand från aktuell Bildkatalog på "
                                     "servern vid inloggning till Orvand",
                                     settings::updateFromServer));
    form->addRow(directory_);
    return group;
}

QGroupBox* InternetPage::languageGroup()
{
    auto* group = new QGroupBox("Språkfil");
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(new QLabel("Aktuell version:"));
    // The language file translates this text into its own version number.
    layout->addWidget(new QLabel("LangFileVersion"), 1);
    upload_ = addButton(layout, "uploadLanguage", "Ladda upp aktuell...", [this] {
        // A sent file disables the button. If the user declines or the connection fails, it stays
        // enabled for another try, and an exception leaves it as it was.
        if (allowsChange())
            guarded(kConnectFailure, [this] { upload_->setEnabled(!uploadLanguageFile(link_)); });
    });
    addButton(layout, "downloadLanguage", "Ladda ner senaste", [this] {
        if (allowsChange())
            guarded(kConnectFailure, [this] { downloadLanguageFile(link_, db()); });
    });
    return group;
}

void InternetPage::load()
{
    password_->setText(readProtectedSetting("ProxySettings", "Password"));
    loadConnectionMode();
    // Uploading is open only while the file in use is newer than the one last sent. With 4 sent
    // and version 5 in use the button is on; once 5 is sent it is off. A file without a version
    // counts as 0.
    upload_->setEnabled(settings::languageFileSent.number() < languageFileVersion().value_or(0));
    const std::optional<Directory> standard = PictureCatalog(db()).standardDirectory();
    directory_->setText(
        TranslateText("Aktuell bildkatalog där Orvand automatiskt läggs vid uppdatering: ") +
        (standard ? shownDirectory(context(), standard->number, standard->path) : TranslateText("(ingen)")));
}

// Shows the stored mode without writing anything. Dial-up is chosen only if the setting asks for
// it and the list has entries, so a workstation without entries shows the permanent connection
// whatever is stored.
void InternetPage::loadConnectionMode()
{
    dialUpEntries_->clear();
    if (link_.HasDialUpEntries())
        dialUpEntries_->addItems(link_.dialUp().Entries());
    // A stored entry that is no longer in the list gives index -1, which leaves the box without a
    // selection.
    dialUpEntries_->setCurrentIndex(dialUpEntries_->findText(settings::dialUpEntry.text()));
    const bool canDial = dialUpEntries_->count() > 0;
    const bool dials = canDial && !settings::alwaysConnected.isOn();
    mode_->buttons()->button(DialUp)->setEnabled(canDial);
    mode_->setIndex(dials ? DialUp : AlwaysConnected);
    dialUpEntries_->setEnabled(dials);
}

void InternetPage::testConnection()
{
    // Closes the link first, so that the answer comes from a new attempt to connect.
    link_.DisconnectFromInternet();
    ShowInformation(link_.ConnectToInternet() ? "Anslutning till Internet fungerar" : kConnectFailure);
}

} // namespace orvand
