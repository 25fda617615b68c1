/*
 * Creates the module's Speech, lends it to the register hooks and builds the series taking on top
 * of the intakes. The sibling requests then report X-rays taken, deleted or transferred to the
 * series, and a change of user may end it.
 */
#include "acquisition/dicom/DicomIntake.h"
#include "acquisition/intake/Intake.h"
#include "acquisition/series/SeriesTaking.h"
#include "admin/register/RegisterHooks.h"
#include "core/context/ModuleContext.h"
#include "output/speech/Speech.h"
#include "shell/module/Module.h"
#include "shell/siblings/SiblingRequests.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/SpeechHooks.h"
#include "shell/wiring/Wiring.h"

namespace orvand {

void wireSeries(Module& module)
{
    auto& speech = module.add<Speech>();
    auto& hooks = module.feature<RegisterHooks>();
    // Must precede the creation of SeriesTaking below, which is handed hooks.say; before this call
    // that hook is not yet bound to the new Speech.
    setSpeechHooks(hooks, speech);

    auto& series =
        module.add<SeriesTaking>(module.feature<Intake>(), module.feature<DicomIntake>(), hooks.say);
    TOrvandMainForm& window = module.window();
    window.place(Place::SeriesButton, series.button());
    window.place(Place::SeriesDock, series.pnlArkivDockable());
    window.addCommand(
        Place::AddSeries, "aBildserie1", "Ta Bildserie...", [&series] { series.chooseAndStart(); },
        "view-list-icons");

    const auto* requests = &module.feature<SiblingRequests>();
    QObject::connect(requests, &SiblingRequests::xrayTaken, &series, &SeriesTaking::xrayTaken);
    QObject::connect(requests, &SiblingRequests::xrayDeleted, &series, &SeriesTaking::xrayDeleted);
    QObject::connect(requests, &SiblingRequests::xraysTransferred, &series, &SeriesTaking::xraysTransferred);
    // A running series ends when the new user may not see patients or has read-only access.
    QObject::connect(&module, &Module::userChanged, &series, [&module, &series] {
        if (!module.mayShowPatients() || module.context().isReadOnly())
            series.end();
    });
}

} // namespace orvand
