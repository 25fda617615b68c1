/*
 * Runs the host from start to exit: it loads the module, reaches the site's database, shows the
 * log-in window and hands each user who logs in to the module's main form. start() prepares
 * everything and openSite() repeats until the database has a user. After that the signals of the
 * log-in window drive the rest: enter() for a log-in, changeServer() for another database, quit()
 * for leaving. The module is created at the first log-in and kept for the next ones;
 * module_.FMainForm is set exactly while it exists, and several methods test it.
 */
#include "host/app/HostProgram.h"

#include "core/forms/Forms.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/settings/Settings.h"
#include "core/site/FieldCounters.h"
#include "core/translation/StandardTexts.h"
#include "core/translation/Translation.h"
#include "host/app/FirstStartDialog.h"
#include "host/app/LoginWindow.h"
#include "host/app/ModuleLibrary.h"
#include "host/app/ServerDialog.h"
#include "host/demo/DemoGroupings.h"
#include "host/demo/DemoSite.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QMenuBar>
#include <QToolButton>

namespace orvand {

namespace {

QToolButton* makeHostButton(const QString& name, const QString& caption, const QString& icon,
                            const QKeySequence& key)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(TranslateText(caption));
    button->setIcon(themeIcon(icon));
    button->setShortcut(key);
    button->setToolTip(button->text() + " (" + key.toString() + ')');
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

HostProgram::HostProgram(HostOptions options) : options_(std::move(options)) {}

HostProgram::~HostProgram()
{
    // The module holds addresses of module_ and cipher_, so it is closed here, before the members
    // are destroyed.
    closeModule();
    setUpProgress({});
    removeStandardTexts();
}

// The folder that the system register names counts once it holds the file: without a file the register
// would no longer offer the choice.
QString HostProgram::languageFile() const
{
    const QString name = ReadSettingDef("LanguageFile", "Language", "language.txt");
    // The name is appended as it is, so a stored PathToFile must end with a slash, as the default
    // does. With "/srv/texts/" and "language.txt", the file /srv/texts/language.txt is used if it
    // exists, else the one of that name in the site's folder.
    const QString chosen = ReadSettingDef("LanguageFile", "PathToFile", location_->folder() + '/') + name;
    return QFileInfo::exists(chosen) ? chosen : location_->folder() + '/' + name;
}

// Must run inside the event loop: QCoreApplication::exit does nothing before the loop has started.
void HostProgram::start()
{
    installStandardTexts();
    const bool ready = guarded("Det gick inte att starta programmet!", [this] {
        loadModule(module_);
        location_.emplace(options_);
    });
    if (ready) {
        const QString branch = location_->settingsBranch() + '\\';
        // Comes before languageFile(), which reads its choice from the settings.
        setSettingsPaths(branch + "User\\", branch);
        setTranslationEnabled(LoadLanguageFile(languageFile()));
        login_ = std::make_unique<LoginWindow>();
        connect(login_.get(), &LoginWindow::loggedIn, this, &HostProgram::enter, Qt::DirectConnection);
        connect(login_.get(), &LoginWindow::serverRequested, this, &HostProgram::changeServer);
        connect(login_.get(), &LoginWindow::quitRequested, this, &HostProgram::quit);
    }
    // When loading has failed there is no login_, which openSite() uses at once; hence ready is
    // tested first.
    if (!ready || !openSite())
        QCoreApplication::exit(1);
    else if (options_.demo)
        login_->logIn(DemoUser::name, DemoUser::password);
    else
        login_->show();
}

/// Goes on until a site with a user is open, or the user gives up.
bool HostProgram::openSite()
{
    // The same connection object serves each round; connectToSite() closes it and opens it anew.
    Connection& db = login_->Database1();
    for (;;) {
        bool isNew = false;
        const bool connected = guarded("Det gick inte att ansluta till databasen!", [&] {
            connectToSite();
            isNew = isNewSite(db);
        });
        if (!connected) {
            // A demo has no other server to turn to. Otherwise a new choice leads to another
            // attempt, and cancelling the choice gives up.
            if (options_.demo || !chooseServer())
                return false;
            continue;
        }
        if (!isNew)
            return true;

        // Whatever is chosen here, except giving up, leads round the loop again. After a
        // successful seeding, isNewSite finds the user and the loop ends; after a failure, or a
        // cancelled server choice, this dialog returns.
        FirstStartDialog dialog(location_->folder());
        const int choice = dialog.exec();
        if (choice == FirstStartDialog::OtherServer)
            chooseServer();
        else if (choice == QDialog::Accepted)
            guarded("Det gick inte att skapa databasen!", [&] { seedNewSite(db, dialog.site()); });
        else
            return false;
    }
}

void HostProgram::connectToSite()
{
    const ProgressScope progress("Orvand", TranslateText("Ansluter till databasen, vänta..."));
    Connection& db = login_->Database1();
    // On a retry or a change of server the connection may still be open to the former database.
    db.close();
    db.setSettings(location_->reachDatabase());
    db.open();
    createSuiteTables(db);

    if (options_.demo) {
        // Has to happen before openSite() asks isNewSite, or the demo would be taken for a new
        // site.
        createDemoSite(db.settings().toString(), location_->folder());
        login_->setSite(QString("Demonstration: användare %1, lösenord %2, signaturkod %3")
                            .arg(DemoUser::name, DemoUser::password, DemoUser::signatureCode),
                        false);
    } else {
        const auto server = location_->sharedServer();
        login_->setSite(server ? server->host + ": " + server->database : location_->folder(), true);
    }
}

bool HostProgram::chooseServer(SiteLocation& location, LocalBrake& proofs, QWidget* parent)
{
    bool changed = false;
    guarded("Det gick inte att spara uppgifterna!", [&] {
        ServerDialog dialog(location.sharedServer(), location.serverFile(), proofs, parent);
        if (dialog.exec() == QDialog::Accepted) {
            location.setSharedServer(dialog.server());
            // Set only once the server has been stored: if that throws, guarded reports it and the
            // answer stays false.
            changed = true;
        }
    });
    return changed;
}

bool HostProgram::chooseServer()
{
    // Before the first log-in the window is still hidden, and the dialog then stands without a
    // parent.
    return chooseServer(*location_, serverProofs_, login_->isVisible() ? login_.get() : nullptr);
}

void HostProgram::changeServer()
{
    if (!chooseServer())
        return;
    // The module has read the former site's settings.
    closeModule();
    // The log-in window stays as it is; with FMainForm now null, the next log-in creates the
    // module for the new site.
    if (!openSite())
        QCoreApplication::exit(1);
}

void HostProgram::enter(const TUlvenorUser& user)
{
    // Filled in before createModule(), which passes the module the address of this same data. A
    // later log-in replaces it in place.
    module_.FUlvDefaultData = contextFor(user);
    if (!module_.FMainForm && !createModule()) {
        login_->show();
        return;
    }
    login_->hide();
    module_.FViewMainForm(&module_.FUlvDefaultData);
}

// Not a mere getter: it also sets the global settings paths and uses up the patient and picture of
// the command line, so it should run once per log-in.
TUlvDefaultData HostProgram::contextFor(const TUlvenorUser& user)
{
    const ConnectionSettings& database = login_->Database1().settings();
    const bool isShared = location_->sharedServer().has_value();
    const QString branch = location_->settingsBranch() + '\\';

    TUlvDefaultData data;
    data.FUlvDLLProgram = &module_;
    data.AppPath = QCoreApplication::applicationDirPath();
    data.MachineRegPath = branch;
    data.UserRegPath = branch + "User\\";
    // The cipher finds its key among the settings.
    setSettingsPaths(data.UserRegPath, data.MachineRegPath);
    if (options_.demo)
        enableDemoSpeech();
    data.LbBlowfish1 = &cipher_;
    data.SharedFilesDir = data.UlvAppDataPath = location_->folder();
    data.GlobConnectionString = database.toString();
    data.CurrentSiteIDType = TSiteIDType::stOrvandG4;
    data.UseLanguageFile = QFileInfo::exists(languageFile());
    data.TheLanguageFileName = languageFile();
    // The command line's patient is for the first user only.
    data.GlobalPatientnr = std::exchange(options_.patient, 0);
    data.GlobalBildnr = std::exchange(options_.picture, 0);
    data.CurrentUser = user;
    data.PatientDataLockable = GetFieldCounter(login_->Database1(), "PATLOCKABLE", "ONOFF") == 1;
    data.FUlvReceiveMessage = [this](TSiteIDType target, const TUlvMsg& message) {
        return receive(target, message);
    };
    // Only a shared server is shown by its host name; the private one appears as "this computer"
    // in Swedish.
    data.DBConnection = {.Databasename = database.database,
                         .ServerName = isShared ? database.host : TranslateText("den här datorn"),
                         .Username = database.user};
    return data;
}

bool HostProgram::createModule()
{
    if (!module_.FCreateMainForm(login_.get(), &module_.FUlvDefaultData)) {
        // closeModule() would do nothing here, since FMainForm is not set yet.
        module_.FUlvCleanUp();
        return false;
    }
    module_.FMainForm = module_.FGetMainForm();
    module_.FDefaultMainMenu = module_.FGetMainMenu();
    module_.FDefaultPageControl = module_.FGetPageControl();
    module_.FMainForm->installEventFilter(this);
    addHostCommands();
    return true;
}

/// The module hides its own commands for leaving, and expects the host to offer them.
void HostProgram::addHostCommands()
{
    QToolButton* logOut = makeHostButton("hostLogOut", "Logga ut", "system-log-out", Qt::CTRL | Qt::Key_L);
    QToolButton* leave = makeHostButton("hostQuit", "Avsluta", "application-exit", Qt::CTRL | Qt::Key_Q);
    // The button sets off the module's own log-out action. A main form without an action of that
    // name leaves the button without effect.
    if (auto* modulesLogOut = module_.FMainForm->findChild<QAction*>("Loggaut1"))
        connect(logOut, &QToolButton::clicked, modulesLogOut, &QAction::trigger);
    connect(leave, &QToolButton::clicked, this, &HostProgram::quit);

    auto* corner = new QWidget;
    auto* row = new QHBoxLayout(corner);
    row->setContentsMargins(0, 0, 4, 0);
    row->addWidget(logOut);
    row->addWidget(leave);
    // The menu bar takes over the corner widget, and the buttons with it.
    module_.FDefaultMainMenu->setCornerWidget(corner);
}

void HostProgram::closeModule()
{
    // Cleared before the clean-up, so a second call does nothing, and a main form that closes
    // meanwhile is not taken by eventFilter() for the user leaving.
    if (std::exchange(module_.FMainForm, nullptr))
        module_.FUlvCleanUp();
}

bool HostProgram::receive(TSiteIDType target, const TUlvMsg& message)
{
    if (message.msgtyp == TUlvmessageTyp::mtInformationUpdated && message.sparam1 == "RereadLanguageFile")
        setTranslationEnabled(LoadLanguageFile(languageFile()));
    // No cephalometric module is loaded, so a picture cannot be opened in one. The rest is news only.
    return target != TSiteIDType::stVexaG4;
}

bool HostProgram::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == module_.FMainForm && event->type() == QEvent::Close)
        quit();
    // The close event is only observed and still reaches the main form.
    return false;
}

void HostProgram::quit()
{
    // The module is cleaned up once the event loop has ended, when none of its code is running.
    if (!module_.FMainForm || module_.FUlvCloseNow())
        QCoreApplication::exit();
}

} // namespace orvand
