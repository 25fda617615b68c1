/*
 * Prints or previews a page of pictures, with the patient in the header when all the pictures
 * share one. Both commands first compose the page, which loads the pictures and may end in a
 * message instead of a page. Printing then opens the photo printer and paints one job, while the
 * preview only takes the paper's measures from the stored setting. Errors that reach a command are
 * shown by its guard.
 */
#include "core/context/ModuleContext.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "output/OutputCommands.h"
#include "output/items/ItemDetails.h"
#include "output/printing/PrintSystem.h"
#include "output/printing/StoredPrinters.h"
#include "output/printing/TfotoPreview.h"

#include <algorithm>

namespace orvand {
namespace {

const QString kFailure = "Det uppstod ett fil vid utskrift!";

/// Everything is loaded before a job begins, so that no refusal leaves half a page in the printer.
std::optional<PicturePage> composePage(ModuleContext& context, const OutputItems& items)
{
    if (items.size() > kMostPicturesShown) {
        ShowInformation("Max 8 bilder kan skrivas ut på en gång!");
        return {};
    }
    // An empty list also ends here, because `none_of` is true for it.
    if (std::ranges::none_of(items, &OutputItem::exists)) {
        ShowInformation("Du har inte markerat några bilder att skriva ut!\rTryck och håll nere Ctrl och "
                        "klicka på de bilder du vill skriva ut");
        return {};
    }
    const ProgressScope progress(TranslateText("Skriv ut"), TranslateText("Laddar bilder, vänta..."));
    PicturePage page;
    // Counts the pictures that fail to load too: four items with one file gone give four cells and
    // three pictures.
    page.cells = int(items.size());
    if (const auto patient = commonPatient(context.hostConnection, items))
        page.header = patient->getPatientData();
    for (const OutputItem& item : items)
        if (item.exists())
            guarded(
                kFailure,
                [&] {
                    page.pictures.push_back({item.picture(), item.dateText()});
                },
                ShowMessageText);
    if (page.pictures.empty())
        return {};
    return page;
}

} // namespace

void printBilder(ModuleContext& context, const OutputItems& items, QWidget* parent)
{
    const auto print = [&] {
        const auto page = composePage(context, items);
        // Without a page no printer is opened. A null printer ends the command quietly, whichever
        // of the two steps gave it.
        const auto printer = page ? openPrinter(context, kPhotoPrinter, parent) : nullptr;
        if (!printer)
            return;
        // Size and resolution are both in the printer's own pixels, the second per inch.
        const PicturePage::Sheet sheet{{printer->width(), printer->height()}, double(printer->resolution())};
        printJob(*printer, "Orvand", [&](QPainter& painter) { page->paint(painter, sheet); });
    };
    guarded(kFailure, print, ShowMessageText);
}

void previewBilder(ModuleContext& context, const OutputItems& items, QWidget* parent)
{
    const auto preview = [&] {
        if (auto page = composePage(context, items)) {
            // The layout is a copy, so it outlives the temporary printer it is read from.
            const QPageLayout layout = LoadPrinterSettingFile(context, kPhotoPrinter)->pageLayout();
            TfotoPreview(std::move(*page), layout.paintRect(QPageLayout::Inch).size(), parent).exec();
        }
    };
    guarded(kFailure, preview, ShowMessageText);
}

} // namespace orvand
