#pragma once
// The archive's insides, shared by the files that implement Archive. Nothing else includes this.

#include "archive/Archive.h"
#include "archive/ArchivePanel.h"
#include "archive/commands/PictureCommands.h"
#include "archive/commands/ThumbnailMenus.h"
#include "archive/commands/WasteBin.h"
#include "archive/patient/PatientGate.h"
#include "archive/patient/RecentPatientMenu.h"
#include "archive/patient/WarningButton.h"
#include "archive/tabs/ArchiveTabs.h"
#include "archive/visits/VisitPictures.h"
#include "core/context/ModuleContext.h"

namespace orvand {

struct Archive::Parts {
    Parts(Archive& archive, ModuleContext& moduleContext);

    ModuleContext& context;
    ArchiveHooks hooks;
    std::optional<ActivePatient> patient;
    bool modified = false;
    /// Set by a load of a patient, and used up by the rebuild that follows.
    bool arkivpatientchanged = false;

    RecentPatientMenu recent;
    ArchiveActions actions;
    VisitPictures* visits;
    std::unique_ptr<ArchivePanel> panel;
    std::unique_ptr<WasteBin> wasteBin;
    std::unique_ptr<WarningButton> warningButton;
    ArchiveTabs tabs;
    PatientGate gate;
    PictureCommands commands;
    ThumbnailMenus menus;
};

} // namespace orvand
