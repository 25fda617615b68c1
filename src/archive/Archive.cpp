// The archive's set-up, tabs and unsaved work. ArchivePatient.cpp opens and leaves patients, and
// ArchiveThumbnails.cpp adds and opens thumbnails.

#include "archive/ArchiveParts.h"

#include "archive/commands/UnsavedVideos.h"
#include "archive/tabs/ArchiveTabBar.h"
#include "archive/tabs/TabCatalog.h"
#include "core/forms/Forms.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/database/Connection.h"

#include <QShortcut>

namespace orvand {
namespace {

// The archive is the action's parent and deletes it. Text and hint are translated here, so callers
// pass the Swedish originals. Without a hint no tooltip is set, and Qt then shows one made from
// the text.
QAction* newAction(Archive& archive, const char* name, const QString& text, const QString& icon,
                   const QString& hint = {})
{
    auto* action = new QAction(themeIcon(icon), TranslateText(text), &archive);
    action->setObjectName(name);
    if (!hint.isEmpty())
        action->setToolTip(TranslateText(hint));
    keepUntranslated(action);
    return action;
}

ArchiveActions makeActions(Archive& archive, const RecentPatientMenu& recent)
{
    return {.findPatient = newAction(archive, "findPatient", "Patient", "edit-find-user"),
            .editPicture = newAction(archive, "editPicture", "&Redigera bild...", "document-edit",
                                     "Tar fram formuläret Redigera bild"),
            .save = newAction(archive, "saveArchive", "Spara", "document-save",
                              "Sparar inmatade uppgifter till databasen"),
            .undo = newAction(archive, "undoArchive", "Ångra", "edit-undo", "Ångrar alla inmatade uppgifter"),
            .wasteBin = newAction(archive, "deleteMarked", "Radera", "user-trash"),
            .lockNotice = newAction(archive, "OBSPatientLST1", "OBS! Patient LÅST", {}),
            .warning = newAction(archive, "warningNote", "Varning", "dialog-warning"),
            .recentPatients = recent.actions()};
}

} // namespace

// Members are built in the order Parts declares them, whatever the order here, and several need an
// earlier one: makeActions reads recent.actions(), the panel takes visits, and tabs takes the
// panel. Keep this in mind when moving a declaration. The panel puts visits into a splitter, which
// becomes its owner.
Archive::Parts::Parts(Archive& archive, ModuleContext& moduleContext)
    : context(moduleContext), recent([&archive](int patientNr) { archive.switchToPatient(patientNr); }),
      actions(makeActions(archive, recent)),
      visits(new VisitPictures(context,
                               [this](const QString& uid, std::function<void(const QImage&)> loaded) {
                                   // Without a DICOM provider or an open patient, `loaded` is
                                   // dropped without being called.
                                   if (tabs.dicom && patient)
                                       tabs.dicom->LoadDicomIconImage(*patient, uid, std::move(loaded));
                               })),
      panel(new ArchivePanel(visits)), wasteBin(new WasteBin(actions.wasteBin)),
      warningButton(new WarningButton(actions.warning)), tabs(context, patient, *panel), gate(context, hooks),
      commands(archive, context, [&archive] { archive.picturesChanged(); }), menus(archive, context, commands)
{
}

// While Parts is being built, parts_ is still null, so the callbacks handed to its members must
// not run until this constructor's body. updateActions comes last to give the actions their first
// state.
Archive::Archive(ModuleContext& context, QObject* parent)
    : QObject(parent), parts_(std::make_unique<Parts>(*this, context))
{
    connectActions();
    connectWidgets();
    addKeys();
    updateActions();
}

Archive::~Archive() = default;

void Archive::connectActions()
{
    // The command is copied into the connection, because the reference ends with this call. Errors
    // thrown by a command are caught by guarded and do not reach Qt's event loop.
    const auto on = [this](QAction* action, const std::function<void()>& command) {
        connect(action, &QAction::triggered, this,
                [command] { guarded("Följande fel har uppstått: ", command); });
    };
    const ArchiveActions& all = parts_->actions;
    on(all.findPatient, [this] { choosePatient(); });
    on(all.editPicture, [this] { openCurrent(); });
    on(all.save, [this] { arkivSave(true); });
    on(all.undo, [this] { undo(); });
    on(all.wasteBin, [this] { parts_->commands.deleteMarked(); });
    on(all.lockNotice, [this] { parts_->gate.showLockNotice(patientNr(), *panel()->window()); });
    on(all.warning, [this] { editWarning(); });
}

void Archive::connectWidgets()
{
    ArchiveTabBar* bar = &parts_->panel->tabBar();
    connect(bar, &ArchiveTabBar::tabClicked, this, &Archive::selectTab);
    connect(&grid(), &ThumbnailGrid::activated, this, &Archive::openThumbnail);
    connect(&grid(), &ThumbnailGrid::menuRequested, this,
            [this](ThumbnailId id, const QPoint& position) { parts_->menus.popUp(id, position); });
    connect(&grid(), &ThumbnailGrid::backgroundMenuRequested, this, [this](const QPoint& position) {
        parts_->menus.popUpForBackground(position, [this] { parts_->tabs.chooseBackground(); });
    });

    // Drops are handled once the drag has ended: a question cannot be answered during it.
    connect(bar, &ArchiveTabBar::thumbnailDropped, this, &Archive::dropOnTab, Qt::QueuedConnection);
    connect(
        parts_->wasteBin.get(), &WasteBin::thumbnailDropped, this,
        [this](ThumbnailId id) { parts_->commands.deleteDropped(id); }, Qt::QueuedConnection);
    connect(parts_->wasteBin.get(), &WasteBin::visitSlotDropped, parts_->visits, &VisitPictures::emptySlot,
            Qt::QueuedConnection);
}

void Archive::addKeys()
{
    // A shortcut whose parent is the panel works in the whole window that holds the panel, not
    // just while the panel has focus.
    const auto key = [this](const QList<QKeySequence>& keys, const std::function<void()>& command) {
        auto* shortcut = new QShortcut(panel());
        shortcut->setKeys(keys);
        connect(shortcut, &QShortcut::activated, this, command);
    };
    key({Qt::CTRL | Qt::Key_B}, [this] { grid().step(-1); });
    key({Qt::CTRL | Qt::Key_N}, [this] { grid().step(+1); });
    key({Qt::CTRL | Qt::Key_PageUp}, [this] { selectTab(parts_->tabs.neighbour(+1)); });
    key({Qt::CTRL | Qt::Key_PageDown}, [this] { selectTab(parts_->tabs.neighbour(-1)); });
    // Going through the action and not the method means that the key does nothing while
    // updateActions has the action disabled.
    key({Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}, [this] { actions().editPicture->trigger(); });
    key({Qt::Key_Escape}, [this] { actions().undo->trigger(); });
}

void Archive::updateActions()
{
    const ModuleContext& context = parts_->context;
    const ArchiveActions& all = parts_->actions;
    const bool open = patient().has_value();
    all.findPatient->setEnabled(!context.isSecurityUser());
    all.undo->setEnabled(!context.isSecurityUser());
    all.save->setEnabled(!context.isSecurityUser() && !context.isReadOnly());
    all.editPicture->setEnabled(open);
    all.wasteBin->setEnabled(open);
    all.warning->setEnabled(open);
    // The test of `open` must come first, since patient() may be empty.
    all.lockNotice->setVisible(open && patient()->locked);
    parts_->recent.refresh();
}

QWidget* Archive::panel() const
{
    return parts_->panel.get();
}

QWidget* Archive::PageControl3() const
{
    return &parts_->panel->tabBar();
}

QWidget* Archive::wasteBin() const
{
    return parts_->wasteBin.get();
}

QWidget* Archive::warningButton() const
{
    return parts_->warningButton.get();
}

const ArchiveActions& Archive::actions() const
{
    return parts_->actions;
}

ArchiveHooks& Archive::hooks()
{
    return parts_->hooks;
}

ModuleContext& Archive::context() const
{
    return parts_->context;
}

// Replaces and destroys an earlier provider. The provider is optional: the fetch methods and the
// icon loader test for null before they use it.
void Archive::setDicomTabs(std::unique_ptr<DicomTabProvider> provider)
{
    parts_->tabs.dicom = std::move(provider);
}

void Archive::setGroupingTabs(std::unique_ptr<GroupingTabProvider> provider)
{
    parts_->tabs.groupings = std::move(provider);
}

void Archive::addMenuCommand(ThumbnailMenu menu, QAction* action)
{
    parts_->menus.addCommand(menu, action);
}

const std::vector<ArchiveTab>& Archive::tabs() const
{
    return parts_->tabs.tabs();
}

int Archive::activeTabIndex() const
{
    return parts_->tabs.activeIndex();
}

const ArchiveTab* Archive::activeTab() const
{
    return parts_->tabs.active();
}

QString Archive::filingTabName(int index) const
{
    // A negative index, such as activeTabIndex() without tabs, is caught by the first comparison,
    // before tabs() is indexed.
    if (index < fixedArchiveTabCount() || index >= int(tabs().size()))
        return {};
    const ArchiveTab& tab = tabs()[index];
    return tab.kind == TabKind::Archive && !tab.dicomSide ? tab.name : QString();
}

bool Archive::selectTab(int index)
{
    // This comes before the range check, so asking for the tab already shown succeeds without any
    // question and without a new fill.
    if (index == activeTabIndex())
        return true;
    if (index < 0 || index >= int(tabs().size()) || !tabs()[index].visible)
        return false;
    if (redexists()) {
        ShowInformation("Det finns bilder som är röda! Du måste spara eller ångra först!");
        return false;
    }
    // The questions run in order and stop at the first refusal, so a fetch is not aborted when the
    // user keeps the videos. The index is tested again because the tabs may have changed while a
    // question was open.
    if (!giveUpUnsavedVideos(grid()) || !mayStopFetch() || index >= int(tabs().size()))
        return false;
    parts_->tabs.activate(index);
    parts_->tabs.fill(ArchiveTabs::Filling::TopFirst);
    announceTab();
    return true;
}

void Archive::reloadPictures(bool noProgress)
{
    rebuild(noProgress, {});
}

// The order matters: the old pictures go first, then the transaction is rolled back, the tabs are
// rebuilt, the kept thumbnails are put back, and only then is the tab filled. Whatever must
// survive has to be committed or passed in `kept` beforehand.
void Archive::rebuild(bool noProgress, std::vector<Thumbnail> kept)
{
    Parts& parts = *parts_;
    std::optional<ProgressScope> progress;
    QStringList keptFiles;
    for (const Thumbnail& item : kept)
        keptFiles << item.FileName;
    parts.tabs.deleteAllPictures(keptFiles);
    if (!noProgress && patient()) {
        grid().setEmptyText(TranslateText("Uppdaterar patientens bilder, vänta..."));
        // Painted at once, since the work below keeps the event loop from doing it.
        grid().viewport()->repaint();
        progress.emplace(TranslateText("Uppdaterar"),
                         TranslateText("Hämtar information om patientens bilder, vänta..."));
    }
    parts.context.hostConnection.rollback();
    // A kept red thumbnail still counts as an unsaved change after the rollback.
    parts.modified = std::ranges::any_of(kept, &Thumbnail::isRed);
    const int shown = parts.tabs.activeIndex();
    // The flag is read and cleared before the setting is looked at, so a change of patient affects
    // one rebuild only, even when the setting is off.
    parts.tabs.rebuild(std::exchange(parts.arkivpatientchanged, false) &&
                           parts.context.startup.BytTillTempFlikVidByteAvPatient,
                       keptFiles);
    // Before the fill, which puts them where a fill of the tab always has them. They stay with their tab,
    // which may have another place now, or go with the one shown in its stead, where they are stored.
    for (Thumbnail& item : kept) {
        // If tab 5 was shown and tab 4 is active after the rebuild, a kept item filed under 5
        // moves to 4. Items with another number keep it.
        if (item.BildFlik == shown)
            item.BildFlik = parts.tabs.activeIndex();
        grid().add(std::move(item));
    }
    parts.visits->refresh();
    if (patient())
        parts.context.host.UpdateExeFileFlikar(patientNr());
    parts.tabs.fill(ArchiveTabs::Filling::TopFirst);
    announceTab();
    grid().setEmptyText({});
    // Closes the progress display before the listeners of reloaded() start their own work.
    progress.reset();
    if (patient())
        Q_EMIT reloaded();
}

// Unlike rebuild, this neither rolls back nor clears the modified flag, so uncommitted entries
// survive.
void Archive::PageControl3Change()
{
    parts_->tabs.fill(ArchiveTabs::Filling::Whole);
    announceTab();
}

void Archive::announceTab()
{
    if (patient())
        parts_->context.host.UpdateExeFileAktivFlik(patientNr());
}

void Archive::recountTabs()
{
    parts_->tabs.recount();
}

QSize Archive::tabArea() const
{
    // The grid's parent is the splitter it shares with a grouping page, so the size covers both
    // and holds even while the grid is hidden.
    return grid().parentWidget()->size();
}

int Archive::AntalBilder()
{
    // A failed query also gives 0, after a message, so 0 does not prove that the patient has no
    // pictures.
    const auto count = [this] { return TabCatalog(parts_->context.hostConnection).AntalBilder(patientNr()); };
    return guardedValue("Det gick inte att hämta antal bilder!", 0, count, ShowMessageText);
}

bool Archive::arkivModified() const
{
    return parts_->modified;
}

void Archive::setArkivModified(bool modified)
{
    parts_->modified = modified;
}

// False means that nothing was committed: the archive is read-only, a red thumbnail remains, the
// user kept unsaved videos, or the commit failed. The modified flag is left as it was in those
// cases. The commit must come before reloadPictures, whose rollback would otherwise discard the
// entries.
bool Archive::arkivSave(bool reload)
{
    ModuleContext& context = parts_->context;
    if (context.isReadOnly() || refuseForRed() || !giveUpUnsavedVideos(grid()))
        return false;
    if (!guarded(
            "Det gick inte att spara uppgifterna!", [&] { context.hostConnection.commit(); },
            ShowMessageText))
        return false;
    parts_->modified = false;
    if (reload)
        reloadPictures();
    if (patient())
        context.siblings->UpdateFloater(patient()->personNr);
    return true;
}

// The unstored thumbnails are collected while the argument is evaluated, before rebuild empties
// the grid.
void Archive::undo(bool noProgress)
{
    // A new picture or recording may be the only copy of an exposure, and a tab cannot be left while
    // one is shown: undoing what was entered keeps them on the tab, where they are stored or deleted.
    rebuild(noProgress, grid().itemsWhere(std::not_fn(&Thumbnail::isStored)));
}

bool Archive::refuseForRed() const
{
    if (!redexists())
        return false;
    ShowInformation("Det finns bilder som inte är kategoriserade!\r\r"
                    "Dubbelklicka på varje röd bild och kategorisera den");
    return true;
}

bool Archive::IsDicomFetchRunning() const
{
    return parts_->tabs.dicom && parts_->tabs.dicom->IsDicomFetchRunning();
}

void Archive::AbortDicomFetch()
{
    if (parts_->tabs.dicom)
        parts_->tabs.dicom->AbortDicomFetch();
}

// True when no fetch runs or the user agreed to abort it; after a no, the fetch goes on and the
// caller must stop.
bool Archive::mayStopFetch()
{
    if (!IsDicomFetchRunning())
        return true;
    if (AskYesNo("Avbryta bildhämtningen?") != Answer::Yes)
        return false;
    AbortDicomFetch();
    return true;
}

} // namespace orvand
