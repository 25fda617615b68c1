#include "admin/patients/TFCave.h"
#include "admin/patients/TFKund.h"
#include "admin/patients/TFLocatePat.h"
#include "admin/patients/Tfgrattis.h"
#include "admin/patients/TfrmUnLockPatient.h"
#include "admin/patients/Tpatbild.h"
#include "archive/Archive.h"
#include "records/manager/TDicomImageManager.h"
#include "shell/module/Module.h"
#include "shell/module/UserSession.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

#include <QAction>

namespace orvand {
namespace {

PatientChoice findPatient(Module& module, bool mayLeave)
{
    const UserSession& session = module.feature<UserSession>();
    const int open = module.archive().patientNr();
    TFLocatePat search(module.context(),
                       {.openPatient = open > 0 ? open : session.previousPatient(),
                        .mayQuit = mayLeave,
                        .mayLogOut = mayLeave && !session.hostWaitsForPatient},
                       &module.window());
    search.exec();
    return search.choice();
}

/// The card may end on another patient, so the open one is left first.
void showCard(Module& module)
{
    Archive& archive = module.archive();
    TFKund card(module.context(), archive.patientNr(), &module.window());
    if (!archive.CanLeavePatient())
        return;
    card.exec();
    if (card.patientNr() > 0)
        archive.updateActivePatient(card.patientNr(), card.patientNr() != archive.patientNr());
    else
        archive.closePatient();
}

void showPhoto(Module& module)
{
    const auto loadDicom = [&module](const QString& uid) {
        const auto& patient = module.archive().patient();
        return patient ? module.feature<TDicomImageManager>().LoadDicomImage(patient->personNr, uid)
                       : QImage();
    };
    Tpatbild(module.context(), module.archive().patientNr(), loadDicom, &module.window()).exec();
}

} // namespace

void wirePatients(Module& module)
{
    Archive& archive = module.archive();
    TOrvandMainForm& window = module.window();
    ArchiveHooks& hooks = archive.hooks();
    hooks.findPatient = [&module](bool mayLeave) { return findPatient(module, mayLeave); };
    hooks.unlockPatient = [&](int patient) { TfrmUnLockPatient(module.context(), patient, &window).exec(); };
    hooks.showGreeting = [&](const ActivePatient& patient) { Tfgrattis(patient.name(), &window).exec(); };
    hooks.editWarning = [&](const ActivePatient& patient) {
        TFCave(module.context(), patient.patientNr, &window).exec();
    };

    window.addCommand(
        Place::PatientCardButton, "patientCard", "Ny / Ändra patientuppg...", [&module] { showCard(module); },
        "user-properties");
    QAction* photo = window.addCommand(
        Place::PatientPhotoButton, "patientPhoto", "Visa bild...", [&module] { showPhoto(module); },
        "user-identity");
    photo->setEnabled(false);
    QObject::connect(&archive, &Archive::patientChanged, photo,
                     [&archive, photo] { photo->setEnabled(archive.patientNr() > 0); });
}

} // namespace orvand
