/*
 * Builds a submenu for each output command, with one choice for the group and one for all visible
 * pictures. A choice collects its pictures when it is triggered, turns them into output items for
 * the patient and hands them to the command.
 */
#include "output/groups/GroupOutputMenus.h"

#include "core/prompts/Guarded.h"
#include "core/translation/Translation.h"
#include "output/OutputCommands.h"
#include "output/items/ItemDetails.h"

#include <QMenu>

namespace orvand {

void addGroupOutputMenus(QMenu& menu, ModuleContext& context, int patient, const GroupPictures& pictures,
                         QWidget* window)
{
    using Items = const OutputItems&;
    const auto addMenu = [&](const QString& name, const QString& title,
                             const std::function<void(Items)>& run) {
        QMenu* submenu = menu.addMenu(TranslateText(title));
        submenu->setObjectName(name);
        const auto addChoice = [&](const char* suffix, const QString& text, const auto& collect) {
            // Copies what it needs, because it runs after addMenu has returned. The commands still
            // hold the context by reference, so that has to outlive the menu.
            const auto chosen = [=] {
                OutputItems items;
                // run stays outside guarded, so an error in the command itself is not announced as
                // a failure to collect the pictures.
                if (guarded("Det gick inte att markera bilderna med automatik!",
                            [&] { items = outputItems(collect(), patient); }))
                    run(items);
            };
            // The object name joins both parts, as in printThisGroup.
            submenu->addAction(TranslateText(text), submenu, chosen)->setObjectName(name + suffix);
        };
        addChoice("ThisGroup", "Denna grupp", pictures.thisGroup);
        addChoice("AllVisible", "Alla synliga", pictures.allVisible);
    };

    // The user has not picked these pictures one by one, so too many for a page is no mistake of hers.
    addMenu("preview", "Förhandsvisa",
            [&context, window](Items items) { previewBilder(context, firstShown(items), window); });
    addMenu("print", "Skriv ut",
            [&context, window](Items items) { printBilder(context, firstShown(items), window); });
    // Comparison, slide show, export and saving get every picture, without the firstShown cut.
    addMenu("compare", "Jämför bilder",
            [&context, window](Items items) { JamforBilder(context, items, window); });
    addMenu("slideShow", "Visa bildspel", [window](Items items) { ShowSlideShow(items, window); });
    addMenu("html", "E&xportera till HTML med personuppgifter",
            [&context](Items items) { ExportToHtml(context, items, false); });
    addMenu("anonymousHtml", "E&xportera till HTML som anonym",
            [&context](Items items) { ExportToHtml(context, items, true); });
    addMenu("saveToFolder", "Spara till mapp", [&context](Items items) { SaveToFolder(context, items); });
}

} // namespace orvand
