/*
 * Adds the picture reports to the main window and supplies the audit report that the register
 * opens. A report's provider is built on the click and goes through showReport, which sets the
 * active patient's personal number and shows a maximized modal window.
 */
#include "admin/register/RegisterHooks.h"
#include "archive/Archive.h"
#include "core/context/ModuleContext.h"
#include "output/reports/ReportWindow.h"
#include "output/reports/TRapbild.h"
#include "output/reports/TfrmDicombildrapport.h"
#include "output/reports/TrptfrmLoggRPT.h"
#include "records/manager/TDicomImageManager.h"
#include "shell/module/Module.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

namespace orvand {
namespace {

QString activePersonalNumber(Module& module)
{
    const auto& patient = module.archive().patient();
    return patient ? patient->personNr : QString();
}

void showReport(Module& module, std::unique_ptr<ReportProvider> provider)
{
    // Has to come before the window takes the provider, since std::move leaves this pointer empty.
    // Without an active patient the number is an empty string.
    provider->setPersonalNumber(activePersonalNumber(module));
    ReportWindow window(module.archive(), std::move(provider), &module.window());
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

} // namespace

void wireReports(Module& module)
{
    const StartupValues& startup = module.context().startup;
    // The two conditions are independent: with DICOM available and useOnlyDicom off, both commands
    // appear.
    if (!startup.useOnlyDicom)
        module.window().addCommand(Place::PictureReport, "Bildrapport1", "&Bildrapport", [&module] {
            showReport(module, std::make_unique<TRapbild>(module.context()));
        });
    if (startup.dicomAvailable)
        module.window().addCommand(Place::DicomReport, "BildrapportDICOM1", "Bildrapport &DICOM", [&module] {
            showReport(module, std::make_unique<TfrmDicombildrapport>(module.feature<TDicomImageManager>()));
        });
    // The patient number is read when the report opens, so it follows the patient active at that
    // moment.
    module.feature<RegisterHooks>().showAuditReport = [&module](QWidget* parent) {
        TrptfrmLoggRPT(module.context(), module.archive().patientNr(), parent).exec();
    };
}

} // namespace orvand
