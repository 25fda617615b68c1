/*
 * Adds the TWAIN, WIA, X-ray and Digora sources and hangs their menus and commands on the main
 * window. The sources are built on the shared Intake, and signals from the module, the file import
 * and the sibling requests keep them in step with the user and the devices. TWAIN is wired first
 * because the WIA part fetches it.
 */
#include "acquisition/digora/DigoraImport.h"
#include "acquisition/import/FileImport.h"
#include "acquisition/twain/TwainCapture.h"
#include "acquisition/twain/TwainImportGroup.h"
#include "acquisition/wia/TfrmWIA.h"
#include "acquisition/xray/TDenOptixScan.h"
#include "acquisition/xray/XrayCapture.h"
#include "core/context/ModuleContext.h"
#include "shell/module/Module.h"
#include "shell/siblings/SiblingRequests.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

#include <QMenu>

namespace orvand {

namespace {

bool mayAddPictures(const Module& module)
{
    // Reads the module's present state, so the callers below ask again at the time of use instead
    // of keeping an answer from wiring time.
    return module.mayShowPatients() && !module.context().isReadOnly();
}

void wireTwain(Module& module)
{
    TOrvandMainForm& window = module.window();
    auto& twain = module.add<TwainCapture>(module.feature<Intake>(), window);
    window.place(Place::AddFromTwain, twain.addMenu()->menuAction());
    window.place(Place::TwainSettings, twain.settingsMenu()->menuAction());
    window.place(Place::TwainSource, twain.sourcePanel());
    // A new group is made for each import that opens. Naming twain as the receiver ends the
    // connection when it is destroyed, so the captured reference is not used after that.
    QObject::connect(
        &module.feature<FileImport>(), &FileImport::opening, &twain,
        [&twain](TImportFile& import) { import.addSourceGroup(new TwainImportGroup(twain, import)); });
    QObject::connect(&module, &Module::userChanged, &twain, [&twain] { twain.refreshSources(false); });
    QObject::connect(&module, &Module::closing, &twain, &TwainCapture::cancel);
}

void wireWia(Module& module)
{
    auto& devices = module.add<WiaDeviceManager>();
    auto& wia = module.add<TfrmWIA>(module.feature<Intake>(), devices, &module.window());
    wia.mayAdd = [&module] { return mayAddPictures(module); };
    module.window().addCommand(
        Place::AddFromWia, "FrnWIA1", "Från WIA...", [&wia] { wia.exec(); }, "camera-photo");
    // A change among the WIA devices also refreshes the TWAIN sources, which is why TwainCapture
    // must already have been added.
    auto& twain = module.feature<TwainCapture>();
    QObject::connect(&devices, &WiaDeviceManager::devicesChanged, &twain,
                     [&twain] { twain.refreshSources(false); });
}

void wireXray(Module& module)
{
    // The plate scanner's maker offers no control for this system.
    auto& xray = module.add<XrayCapture>(module.feature<Intake>(), nullptr);
    module.window().place(Place::AddXrayButton, xray.menu()->menuAction());
    auto& requests = module.feature<SiblingRequests>();
    // Keeps the flag in step with the capture: it is set while an X-ray for the panel is running
    // and cleared when the signal brings false.
    QObject::connect(&xray, &XrayCapture::runningForPanel, &requests,
                     [&requests](bool running) { requests.addingXrayToPanel = running; });

    auto& digora = module.add<DigoraImport>(module.feature<Intake>());
    module.window().addCommand(Place::DigoraImport, "ImporterabilderfrnDigora1",
                               "Importera bilder från Digora...", [&digora] { digora.requestList(); });
    // Lists opened under the previous user are closed if the new one may not see patients or is
    // read-only.
    QObject::connect(&module, &Module::userChanged, &digora, [&] {
        if (!mayAddPictures(module))
            digora.closeLists();
    });
}

} // namespace

void wireScanners(Module& module)
{
    wireTwain(module);
    wireWia(module);
    wireXray(module);
}

} // namespace orvand
