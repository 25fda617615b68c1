/*
 * Carries out the two export commands for a selection of pictures: a book of HTML pages, or plain
 * copies in a folder. Both refuse an empty selection, ask for a folder and do the work inside
 * guarded, and both open the folder only if something was written. Cancelling the choice of folder
 * ends the command silently.
 */
#include "core/context/ModuleContext.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "output/OutputCommands.h"
#include "output/export/ExportFolder.h"
#include "output/export/HtmlBook.h"
#include "output/export/NamedCopy.h"
#include "platform/files/Files.h"
#include "platform/process/Programs.h"
#include "records/dicom/DicomImageData.h"

#include <algorithm>
#include <map>

namespace orvand {
namespace {

const QString kNotSaved = "Det gick inte att spara till mapp!";

int saveDicomObjects(const OutputItems& items, const QString& folder)
{
    // Asked once, ahead of the loop, so one answer holds for the whole selection. Anything but Yes
    // means little endian implicit.
    const bool deflate = AskYesNo("Skall bilderna packas med zlib?") == Answer::Yes;
    const TransferCode code = deflate ? TransferCode::Deflated : TransferCode::LittleEndianImplicit;
    const ProgressScope progress(TranslateText("Hämtar DICOM-bilder"),
                                 TranslateText("Hämtar DICOM-bilder för export, vänta..."));
    int saved = 0;
    for (const OutputItem& item : items)
        if (item.isDicom())
            saved += guarded(kNotSaved, [&] {
                item.record->wholeObject().SaveToFile(folder + safePathComponent(item.sourceName()) + ".dcm",
                                                      code);
                item.record->releasePixels();
            });
    return saved;
}

int saveFiles(Connection& db, const OutputItems& items, const QString& folder)
{
    int saved = 0;
    // A copy that fails counts as 0 and the loop goes on, but an error from howFiled, which
    // copyWithCategories does not catch, ends it.
    for (const OutputItem& item : items)
        saved += copyWithCategories(db, item, folder).has_value();
    return saved;
}

} // namespace

void ExportToHtml(ModuleContext& context, const OutputItems& items, bool anonymous)
{
    // True for an empty selection as well, so that gets the same hint.
    if (std::ranges::none_of(items, &OutputItem::exists)) {
        ShowInformation("Du har inte markerat några bilder att exportera!\rTryck och håll nere Ctrl och "
                        "klicka på de bilder du vill exportera");
        return;
    }
    const auto write = [&] {
        const auto folder = chooseExportFolder(context);
        if (!folder)
            return;
        std::map<int, HtmlPerson> persons;
        std::vector<HtmlPage> pages;
        for (const OutputItem& item : items) {
            // Each patient is looked up once: ten pictures of two patients make two lookups. An
            // unknown patient throws here, before any picture has been written.
            if (!persons.contains(item.patient))
                persons[item.patient] =
                    HtmlPerson::ofPatient(context.hostConnection, item.patient, anonymous);
            pages.push_back({item, persons[item.patient]});
        }
        if (writeHtmlBook(context.hostConnection, *folder, pages) > 0)
            shellOpen(*folder);
    };
    guarded("Det gick inte att skapa HTML-dokument!", write, ShowMessageText);
}

void SaveToFolder(ModuleContext& context, const OutputItems& items)
{
    if (items.empty()) {
        ShowInformation("Inga bilder är markerade!");
        return;
    }
    guarded(kNotSaved, [&] {
        const auto folder = chooseExportFolder(context);
        if (!folder)
            return;
        // One DICOM item sends the whole selection to saveDicomObjects, which passes over the
        // rest: of one DICOM object and two files, only the object is saved.
        const int saved = std::ranges::any_of(items, &OutputItem::isDicom)
                              ? saveDicomObjects(items, *folder)
                              : saveFiles(context.hostConnection, items, *folder);
        if (saved > 0)
            shellOpen(*folder);
    });
}

} // namespace orvand
