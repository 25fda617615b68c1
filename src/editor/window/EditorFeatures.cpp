// The features of the editor. Each brings its own commands.
#include "editor/window/TBildEditorForm3.h"

#include "editor/commands/ClipboardCommands.h"
#include "editor/commands/ImageTypeCommand.h"
#include "editor/commands/PixelCommands.h"
#include "editor/commands/PrintCommand.h"
#include "editor/commands/RecordCommands.h"
#include "editor/commands/RestoreOriginal.h"
#include "editor/commands/ScrambleCommands.h"
#include "editor/commands/ViewCommands.h"
#include "editor/mouse/EditorViews.h"
#include "editor/properties/TDicomProperties.h"
#include "editor/saving/SaveCommands.h"
#include "editor/saving/TransferSyntaxMenu.h"
#include "editor/window/WindowPlacement.h"

namespace orvand {

// The order of the calls matters: actions that share a place appear in the order in which they
// were added.
void TBildEditorForm3::addFeatures(DicomNumbering numbering)
{
    addCommand(EditorPlace::Exit, "exit", "&Avsluta", [this] { reject(); });
    addCommand(EditorPlace::CloseButton, "btnClose", "Återgå", [this] { reject(); });
    addCommand(EditorPlace::Selection, "selection", "Urval...", [this] { ShowUrval(); });
    addFullScreenCommand(*this);
    addLayerSwitches(*this);
    addVoiModes(*this);
    // Shared by the two features below; it captures the window itself, so it must not be called
    // after the window is gone.
    const auto fit = [this] { UpdateBitmapUsers(); };
    add<PixelCommands>(*this, fit);
    add<ClipboardCommands>(*this, fit);
    // The numbering is moved away here, so nothing further down may use it.
    add<ImageTypeCommand>(*this, std::move(numbering));
    add<RestoreOriginal>(*this);
    add<RecordCommands>(*this);
    add<ScrambleCommands>(*this);
    add<PrintCommand>(*this);
    add<TransferSyntaxMenu>(*this);
    // The panel has to exist before the connection below, where it is the receiver:
    // categoryMissing from the save commands then makes it show the categories.
    auto* panel = new TDicomProperties(*this);
    setAttributePanel(panel);
    connect(&add<SaveCommands>(*this), &SaveCommands::categoryMissing, panel,
            &TDicomProperties::showCategories);
}

} // namespace orvand
