/*
 * Sets up the link to sibling programs and the commands that open other programs, the manual and
 * the about box. wireSiblingMessages has to run first, because wireExternalPrograms gets its link
 * from the SiblingRequests added there.
 */
#include "archive/Archive.h"
#include "core/context/ModuleContext.h"
#include "core/db/Catalogue.h"
#include "shell/module/Module.h"
#include "shell/siblings/SiblingLink.h"
#include "shell/siblings/SiblingRequests.h"
#include "shell/tools/Cephalometry.h"
#include "shell/tools/Help.h"
#include "shell/tools/ToolButtons.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

#include <QAction>

namespace orvand {

void wireSiblingMessages(Module& module)
{
    // The context shares ownership of the link, while SiblingRequests receives a reference to the
    // same object.
    const auto link = std::make_shared<SiblingLink>();
    module.context().siblings = link;
    module.add<SiblingRequests>(module, *link);
}

void wireExternalPrograms(Module& module)
{
    ModuleContext& context = module.context();
    TOrvandMainForm& window = module.window();
    SiblingLink& link = module.feature<SiblingRequests>().link();

    auto& tools = module.add<ToolButtons>(module, link);
    QObject::connect(&module, &Module::userChanged, &module, [&tools] { tools.rebuild(); });

    // The table is looked for once, at wiring, and without it the button is not added. The patient
    // number is read on each click.
    if (checkIfTableExists(context.ownConnection, "ANALYSER")) {
        window.addCommand(
            Place::CephalometryButton, "cephalometryButton", "Vexa",
            [&] { openCephalometricProgram(context, link, module.archive().patientNr()); }, "measure");
    }
    // Never shown: a host that works with a controlling program triggers it by its name.
    window
        .addCommand(Place::CephalometryButton, "btnComCLient", "Aktiverar COM-klienten",
                    [&link] { link.SendStringMessage(ProgramClass::controller, "ACTIVATE_COMCLIENT", 0); })
        ->setVisible(false);

    window.addCommand(
        Place::Manual, "Hjlp1", "Hjälp...", [&context] { openManual(context); }, "help-contents");
    window.addCommand(
        Place::About, "OmOrvand1", "&Om Orvand...", [&context] { ShowAboutBox(context); }, "help-about");
}

} // namespace orvand
