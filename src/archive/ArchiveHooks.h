#pragma once
// The windows of higher layers that the archive has to open. The shell supplies them; a command whose
// hook is empty is left out of the menus.

#include "archive/grid/Thumbnail.h"
#include "archive/opening/ShowEditor.h"
#include "archive/patient/ActivePatient.h"

#include <functional>
#include <optional>

namespace orvand {

struct PatientChoice {
    enum class Outcome { Chosen, Cancelled, Quit, LogOut };

    Outcome outcome = Outcome::Cancelled;
    int patientNr = 0;
};

struct ArchiveHooks {
    /// The patient search. Without `mayLeave`, its buttons for quitting and logging out are disabled.
    std::function<PatientChoice(bool mayLeave)> findPatient;
    /// Asked before another patient is opened; false keeps the open one.
    std::function<bool()> mayChangePatient;
    std::function<void(int patientNr)> unlockPatient;
    std::function<void(const ActivePatient&)> showGreeting;
    std::function<void(const ActivePatient&)> editWarning;

    EditorCreator createEditor;
    std::function<void(const Thumbnail&)> editVideo;
    /// The command "Spara bild(er) till patient", for the thumbnail that was clicked, red or stored.
    std::function<void(const Thumbnail&)> quickSave;
    /// Makes a DICOM object of an external picture that was dropped on a DICOM tab.
    std::function<void(const Thumbnail&)> storeAsDicom;
};

} // namespace orvand
