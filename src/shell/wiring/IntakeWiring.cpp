#include "acquisition/clipboard/ClipboardIntake.h"
#include "acquisition/import/FileImport.h"
#include "acquisition/quicksave/QuickSave.h"
#include "archive/Archive.h"
#include "shell/module/Module.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

namespace orvand {

void wireIntake(Module& module)
{
    Archive& archive = module.archive();
    auto& intake = module.add<Intake>(archive);
    auto& import = module.add<FileImport>(intake);
    const auto paste = [&intake] {
        if (const int patient = intake.patientForCapture())
            addFromClipboard(intake, {.patient = patient});
    };

    TOrvandMainForm& window = module.window();
    window.addCommand(
        Place::AddFromFile, "Frnfil1", "Från fil...", [&import] { import.run(); }, "document-import");
    window.addCommand(Place::AddFromClipboard, "FrnKlippbordet1", "Från Klippbordet", paste, "edit-paste");
    window.addCommand(
        Place::AddAnyFile, "Lggtillvalfrifil1", "Lägg till valfri fil...",
        [&intake] { intake.addAnyFiles(); }, "document-new");
    archive.hooks().quickSave = [&archive](const Thumbnail& clicked) { quickSave(archive, clicked); };
}

} // namespace orvand
