/*
 * Builds the pop-up menus afresh at every request, so check marks and enabled states are read from
 * the startup values and the page at that moment. The panel menu is put together in sections, some
 * supplied from outside through callbacks that may be empty. Toggles change the in-memory startup
 * value, the stored setting and, where it matters, the open page. Both menus share one pointer, so
 * asking for either disposes of the one before.
 */
#include "archive/groupings/tab/GroupingMenus.h"

#include "archive/Archive.h"
#include "archive/groupings/editor/TfrmBildGrupp.h"
#include "core/context/ModuleContext.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"

#include <QActionGroup>
#include <QMenu>

namespace orvand {
namespace {

/// The command does nothing once `owner` is gone.
QAction* addCommand(QMenu& menu, const char* name, const QString& text, QObject& owner,
                    const std::function<void()>& run)
{
    // The owner is the connection's context object, so Qt drops the connection when it is
    // destroyed. `run` is copied into the lambda, which lets callers pass temporaries.
    QAction* action =
        menu.addAction(TranslateText(text), &owner, [run] { guarded("Följande fel har uppstått: ", run); });
    action->setObjectName(name);
    return action;
}

QAction* checkable(QAction* action, bool checked)
{
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

// `menu_` is a QPointer: if the old menu went with its parent panel it reads null here and is not
// deleted twice. `deleteLater` waits for the event loop, since one of the old menu's commands may
// still be running.
void GroupingMenus::renewMenu(const char* name)
{
    // The menu outlives the page, which its own commands may replace.
    if (menu_)
        menu_->deleteLater();
    menu_ = new QMenu(archive_.panel());
    menu_->setObjectName(name);
}

void GroupingMenus::popUpDicomDates(const QPoint& globalPosition)
{
    renewMenu("PopupMenuDICOMDate");
    QMenu* choices = menu_->addMenu(TranslateText("Val av datum för DICOM"));
    auto* exclusive = new QActionGroup(choices);
    ModuleContext& context = archive_.context();
    for (const char* keyword : {"StudyDate", "SeriesDate", "AcquisitionDate", "ContentDate"}) {
        // The keyword is captured as a pointer, which holds because string literals live as long
        // as the program.
        const auto choose = [&context, keyword] {
            // Stored first: if the write fails, the value in memory stays as it was and the two do
            // not part.
            if (!settings::dicomPictureDate.write(keyword))
                return;
            context.startup.dicomDateAttribute = keyword;
            ShowInformation("Bilderna måste laddas om för att ändringen skall synas");
        };
        exclusive->addAction(checkable(addCommand(*choices, keyword, keyword, *this, choose),
                                       context.startup.dicomDateAttribute == keyword));
    }
    menu_->popup(globalPosition);
}

void GroupingMenus::popUp(GroupingView& page, GroupPanelView& panel, const QPoint& globalPosition)
{
    renewMenu("groupPanelMenu");
    const PanelTarget target = page.targetOf(panel);

    if (!archive_.context().isReadOnly()) {
        if (addFiles)
            addCommand(*menu_, "Lggtillbild1", "Lägg till bild(er) till denna grupp...", *this,
                       [this, target] { addFiles(target); });
        if (addIntakeCommands)
            addIntakeCommands(*menu_, target);
    }
    // QMenu by default hides leading and doubled separators, so a read-only user, who gets no
    // commands above this one, sees no stray line.
    menu_->addSeparator();
    addDateCommands(*menu_, page, panel);
    menu_->addSeparator();
    if (addOutputCommands)
        addOutputCommands(*menu_, page, target);
    menu_->addSeparator();
    addLayoutCommands(*menu_, page);

    // The commands hold the page and panel by reference, and `popup` returns at once, so the page
    // can be destroyed while the menu is open.
    connect(&page, &QObject::destroyed, menu_, &QMenu::close);
    menu_->popup(globalPosition);
}

void GroupingMenus::addDateCommands(QMenu& menu, GroupingView& page, GroupPanelView& panel)
{
    addCommand(menu, "aframallameddettadatum1", "Ta fram alla med detta datum", panel,
               [&page, &panel] { page.showSameDate(panel); });

    // A reference into the shared startup values: GroupingTabs reads the same flag whenever the
    // user chooses a picture, so a toggle takes effect at the next choice.
    bool& automatic = archive_.context().startup.autoChooseAllFromDate;
    const auto toggle = [&automatic] {
        automatic = !automatic;
        settings::chooseAllFromDate.write(automatic ? "1" : "0");
    };
    checkable(addCommand(menu, "aautomatisktframaameddettadatum1", "Ta automatiskt fram alla med detta datum",
                         page, toggle),
              automatic);
}

void GroupingMenus::addLayoutCommands(QMenu& menu, GroupingView& page)
{
    addCommand(menu, "Autosorterabildgrupper1", "&Autosortera bildgrupper", page,
               [&page] { page.ArrangeImageGroups(); });

    QMenu* modes = menu.addMenu(TranslateText("Gruppera"));
    auto* exclusive = new QActionGroup(modes);
    const auto addMode = [&](const char* name, const QString& text, bool horizontal) {
        // `horizontal` is captured by value, because `addMode` has long returned when the command
        // runs. The mode must be set before arranging, which reads it; the stored setting serves
        // pages created later.
        const auto choose = [&page, horizontal] {
            settings::groupsInRows.write(horizontal ? "1" : "0");
            page.setHorizontal(horizontal);
            page.ArrangeImageGroups();
        };
        exclusive->addAction(
            checkable(addCommand(*modes, name, text, page, choose), page.isHorizontal() == horizontal));
    };
    addMode("Horisontellt1", "Horisontellt", true);
    addMode("Vertikalt1", "Vertikalt", false);

    bool& scaling = archive_.context().startup.scaleGroupingsAutomatically;
    const auto toggle = [&page, &scaling] {
        scaling = !scaling;
        // On is written as -1 here, while the other two toggled settings use 1.
        settings::scaleGroupings.write(scaling ? "-1" : "0");
        page.setScaling(scaling);
    };
    checkable(addCommand(menu, "Skalaautomatisktombildgrupperingar1", "Skala automatiskt om bildgrupperingar",
                         page, toggle),
              scaling);

    // Takes the id and not the page, since the reload after editing may replace the page. Without
    // the rights the command is still listed, but greyed.
    addCommand(menu, "Redigerabildgruppering1", "Redigera bildgruppering...", *this,
               [this, id = page.groupingId()] { editGrouping(id); })
        ->setEnabled(mayEditGroupings());
}

bool GroupingMenus::mayEditGroupings() const
{
    return archive_.context().isSystemUser() && !archive_.context().isReadOnly();
}

void GroupingMenus::editGrouping(int groupingId)
{
    ModuleContext& context = archive_.context();
    // The rights are tested first, so a user without them is never asked about leaving the
    // patient.
    if (!mayEditGroupings() || !archive_.CanLeavePatient())
        return;
    TfrmBildGrupp::edit(context, context.ownConnection,
                        {.groupingId = groupingId, .lockCaregiver = true, .visibleArea = archive_.tabArea()},
                        archive_.panel());
    archive_.reloadPictures();
}

} // namespace orvand
