#include "archive/Archive.h"
#include "shell/module/Module.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

#include <QAction>

namespace orvand {

namespace {

/// A menu item with its own caption for a command that is also a button.
void addMenuTwin(TOrvandMainForm& window, Place place, const QString& name, const QString& caption,
                 QAction* command)
{
    QAction* twin = window.addCommand(place, name, caption, [command] { command->trigger(); });
    twin->setIcon(command->icon());
    twin->setEnabled(command->isEnabled());
    QObject::connect(command, &QAction::enabledChanged, twin, &QAction::setEnabled);
}

} // namespace

void wireArchive(Module& module)
{
    Archive& archive = module.archive();
    TOrvandMainForm& window = module.window();
    const ArchiveActions& actions = archive.actions();

    window.place(Place::Archive, archive.panel());
    window.place(Place::Warning, archive.warningButton());
    window.place(Place::EditPictureButton, actions.editPicture);
    window.place(Place::WasteBin, archive.wasteBin());

    window.place(Place::PatientButton, actions.findPatient);
    window.place(Place::SaveButton, actions.save);
    window.place(Place::UndoButton, actions.undo);
    window.addCommand(
        Place::ResetPositionButton, "resetPosition", "Återställ position",
        [&archive] { archive.grid().RearrangeThumbnails(); }, "view-list-icons");

    addMenuTwin(window, Place::SearchPatientItem, "Skpatient1", "&Sök patient", actions.findPatient);
    addMenuTwin(window, Place::SaveItem, "Spara1", "S&para", actions.save);
    for (QAction* recent : actions.recentPatients)
        window.place(Place::RecentPatients, recent);
    window.place(Place::PatientLockedNotice, actions.lockNotice);

    QObject::connect(&archive, &Archive::captionChanged, &window, &QWidget::setWindowTitle);
}

} // namespace orvand
