#include "output/ArchiveOutput.h"
#include "output/printing/PrintSystem.h"
#include "output/printing/StoredPrinters.h"
#include "records/manager/TDicomImageManager.h"
#include "shell/module/Module.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

namespace orvand {

void wireOutput(Module& module)
{
    const auto& output = module.add<ArchiveOutput>(module.archive());
    TOrvandMainForm& window = module.window();
    window.place(Place::PrintButton, output.printAction());
    window.place(Place::PrintPreview, output.previewAction());
    window.place(Place::PrinterSettings, output.printerSettings());
    window.place(Place::ClinicPrinterSettings, output.clinicPrinterSettings());

    module.feature<TDicomImageManager>().openEditorPrinter = [&module](QWidget* parent) {
        std::unique_ptr<QPrinter> printer = LoadPrinterSettingFile(module.context(), kPhotoPrinter);
        if (!PrintSystem::current().showPrintDialog(*printer, parent))
            printer.reset();
        return printer;
    };
}

} // namespace orvand
