/*
 * Plays the host application for a module that runs inside the test's own process. The constructor
 * fills the data that a host hands over and records the messages that come back; start creates the
 * main form and then shows it for a patient, and the destructor cleans the module up. The
 * remaining methods put pictures in place and tell which actions a user could reach.
 */
#include "support/shell/RunningModule.h"

#include "platform/Error.h"
#include "shell/module/LifeCycle.h"

#include <QMenu>
#include <QMenuBar>

namespace orvand {

namespace {

bool isReachable(const QAction& action)
{
    if (!action.isVisible())
        return false;
    return std::ranges::any_of(action.associatedObjects(), [](QObject* object) {
        // A closed menu is hidden, so its own visibility says nothing. The check climbs to the
        // action that opens the menu, and on from there, until it meets a widget such as a menu
        // bar.
        if (auto* menu = qobject_cast<QMenu*>(object))
            return isReachable(*menu->menuAction());
        auto* widget = qobject_cast<QWidget*>(object);
        // Visibility is judged relative to the window, so the answer does not depend on the window
        // itself being shown.
        return widget && widget->isVisibleTo(widget->window());
    });
}

void writePicture(const QString& path)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!picture.save(path))
        throw Error("cannot write " + path);
}

} // namespace

RunningModule::RunningModule() : login(hostDb)
{
    data.FUlvDLLProgram = this;
    data.AppPath = data.UlvAppDataPath = dataFolder;
    data.MachineRegPath = "Test\\";
    data.UserRegPath = "Test\\anna\\";
    data.GlobConnectionString = context.GlobConnectionString;
    data.DBConnection = context.DBConnection;
    data.CurrentUser = context.user;
    data.PatientDataLockable = true;
    data.FUlvReceiveMessage = [this](TSiteIDType target, const TUlvMsg& message) {
        hostMessages.append({target, message});
        return hostAccepts;
    };
}

RunningModule::~RunningModule()
{
    CleanUp();
}

void RunningModule::start(int patient, bool realSearch)
{
    if (!CreateMainForm(&login, &data))
        throw Error("CreateMainForm: " + prompts.texts().join('\n'));
    if (!realSearch) {
        // The hook is set before ViewMainForm, so that a search made there already meets it: the
        // search is counted and gets an empty choice.
        archive().hooks().findPatient = [this](bool) {
            ++searches;
            return PatientChoice();
        };
    }
    // The patient goes into a copy, which leaves the shared data as the constructor filled it.
    TUlvDefaultData request = data;
    request.GlobalPatientnr = patient;
    ViewMainForm(&request);
}

Module& RunningModule::module() const
{
    if (Module* running = LifeCycle::instance().module())
        return *running;
    throw Error("the module is not running");
}

bool RunningModule::offers(const QString& actionName) const
{
    // Features own their actions, so these are found through the widgets that show them.
    return std::ranges::any_of(window().findChildren<QWidget*>(), [&](const QWidget* widget) {
        return std::ranges::any_of(widget->actions(), [&](const QAction* action) {
            return action->objectName() == actionName && isReachable(*action);
        });
    });
}

QString RunningModule::storePicture(int patient, const QString& extension)
{
    // If the highest number of patient 7 is 3, the new row gets 4 and the file is called 7_4.png.
    // The file is written before the row, so the row does not name a picture that could not be
    // written.
    const int number =
        1 + db.integer("SELECT MAX(LOPNR) FROM PATBILDER WHERE PATIENTNR = :nr", {{"nr", patient}});
    const QString name = QString("%1_%2%3").arg(patient).arg(number).arg(extension);
    writePicture(pictureFolder + name);
    db.insert("PATBILDER", {{"PATIENTNR", patient},
                            {"LOPNR", number},
                            {"KATEGORI", 1},
                            {"BILDNAMN", name},
                            {"BILDKATALOG", 1},
                            {"DATUM", QDate(2024, 5, 17)}});
    return pictureFolder + name;
}

void RunningModule::addRedThumbnail()
{
    const QString path = scratchFolder() + "/new.png";
    writePicture(path);
    archive().addThumbnail({.marker = Marker::New, .FileName = path, .PatientNr = archive().patientNr()});
}

} // namespace orvand
