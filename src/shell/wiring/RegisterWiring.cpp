/*
 * Opens the system register modally, either from the main window's commands or from a bare context
 * without one. Both ways end in showRegister and differ in the hooks they pass: the module's
 * shared RegisterHooks, or a local set with its own Speech. When the window closes, the module's
 * way reloads the DICOM server configuration, if DICOM is available, and rebuilds the tool
 * buttons.
 */
#include "admin/register/TSystReg.h"
#include "admin/users/TfrmPassCode.h"
#include "archive/Archive.h"
#include "core/progress/Progress.h"
#include "core/translation/Translation.h"
#include "output/reports/TrptfrmLoggRPT.h"
#include "records/manager/TDicomImageManager.h"
#include "shell/module/Module.h"
#include "shell/tools/ToolButtons.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/SpeechHooks.h"
#include "shell/wiring/Wiring.h"

namespace orvand {

namespace {

void showRegister(ModuleContext& context, const RegisterHooks& hooks, QWidget* parent)
{
    // Held in an optional so that reset() can end the progress display once the window is built; a
    // plain local would stay alive through exec().
    std::optional<ProgressScope> progress(std::in_place, TranslateText("Hämtar information"),
                                          TranslateText("Hämtar information från databasen, vänta..."));
    TSystReg window(context, hooks, parent);
    progress.reset();
    window.exec();
}

void Systemregister1Click(Module& module)
{
    if (!module.archive().CanLeavePatient())
        return;
    runSystemRegister(module);
    if (!module.context().isSecurityUser())
        module.archive().reloadPictures();
}

} // namespace

void runSystemRegister(ModuleContext& context)
{
    // The hooks are bound to this object's address, so it has to live until showRegister returns
    // from its modal window.
    Speech speech;
    RegisterHooks hooks;
    setSpeechHooks(hooks, speech);
    hooks.showAuditReport = [&context](QWidget* parent) { TrptfrmLoggRPT(context, 0, parent).exec(); };
    showRegister(context, hooks, nullptr);
}

void runSystemRegister(Module& module)
{
    showRegister(module.context(), module.feature<RegisterHooks>(), &module.window());
    if (module.context().startup.dicomAvailable)
        module.feature<TDicomImageManager>().LoadDicomServerConfiguration();
    module.feature<ToolButtons>().rebuild();
}

void wireRegister(Module& module)
{
    // wireReports and wireSeries fetch this same object and fill in its members, so they have to
    // run later.
    module.add<RegisterHooks>();
    TOrvandMainForm& window = module.window();
    const auto openRegister = [&module] { Systemregister1Click(module); };
    window.addCommand(Place::SystemRegister, "Systemregister1", "&Systemregister", openRegister, "configure");
    window.addCommand(Place::OwnSettings, "Diverseinstllningar1", "Diverse inställningar", openRegister);

    // Returns the handler for one secret. The secret is captured by value because the command runs
    // long after this parameter is gone.
    const auto change = [&module](UserSecret secret) {
        return [&module, secret] { TfrmPassCode(module.context(), secret, &module.window()).exec(); };
    };
    window.addCommand(Place::ChangePassword, "Bytlsenord1", "Byt lösenord...", change(UserSecret::Password));
    window.addCommand(Place::ChangeSignatureCode, "Bytsignaturkod1", "Byt signaturkod...",
                      change(UserSecret::SignatureCode));
}

} // namespace orvand
