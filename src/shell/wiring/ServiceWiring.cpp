/*
 * Initializes the service links and, if an update server is configured, lets the progress display
 * fetch its program through ProgramUpdate.
 */
#include "core/context/ModuleContext.h"
#include "core/progress/Progress.h"
#include "output/service/ServiceLink.h"
#include "output/update/ProgramUpdate.h"
#include "shell/module/Module.h"
#include "shell/wiring/Wiring.h"

namespace orvand {

void wireServiceLink(Module& module)
{
    const ModuleContext& context = module.context();
    ServiceLink::InitializeAll(context.paths.AppPath);
    if (!ProgramUpdate::isServerConfigured())
        return;
    setProgressProgramFetcher(
        [&context](QString path) { ProgramUpdate(context).UlvCheckForNewExeFile(path); });
    // The fetcher refers to the module's context, so it is taken out on closing.
    QObject::connect(&module, &Module::closing, [] { setProgressProgramFetcher({}); });
}

} // namespace orvand
