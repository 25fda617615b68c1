/*
 * Builds the pop-up menu for a clicked thumbnail or for the grid's background and shows it without
 * waiting for a choice. popUp sorts the thumbnail into a menu kind, and that kind, together with
 * the thumbnail's own, decides which of the add functions contribute; actions registered through
 * addCommand come last. Since the grid may change while the menu is open, an entry keeps the
 * thumbnail's id and looks it up again when it is chosen. Whether an entry is enabled is settled
 * while the menu is built.
 */
#include "archive/commands/ThumbnailMenus.h"

#include "archive/commands/Analyses.h"
#include "archive/commands/PictureCommands.h"
#include "core/context/ModuleContext.h"
#include "core/db/Catalogue.h"
#include "core/log/EventLog.h"
#include "core/prompts/Guarded.h"
#include "core/translation/Translation.h"

#include <QMenu>

namespace orvand {
namespace {

// Report and Import items are judged by their file name just like File, so they get the Picture or
// the Document menu.
ThumbnailMenu menuFor(const Thumbnail& item)
{
    if (item.kind == ThumbnailKind::Dicom)
        return ThumbnailMenu::Dicom;
    if (item.kind == ThumbnailKind::Video)
        return ThumbnailMenu::Video;
    return item.isPictureFile() ? ThumbnailMenu::Picture : ThumbnailMenu::Document;
}

QMenu& addSubmenu(QMenu& menu, const char* name, const QString& title, bool enabled)
{
    QMenu* submenu = menu.addMenu(TranslateText(title));
    submenu->setObjectName(name);
    submenu->setEnabled(enabled);
    return *submenu;
}

// Qt takes a single & in a menu text as the mark of a shortcut letter. Doubled, it is shown as
// typed: "A & B" is passed on as "A && B".
QString withoutMnemonic(QString text)
{
    return text.replace('&', "&&");
}

} // namespace

QMenu* ThumbnailMenus::newMenu() const
{
    auto* menu = new QMenu(archive_.panel());
    menu->setObjectName("archiveMenu");
    // The menu deletes itself when it closes, so a new one is made for each opening and no pointer
    // to it may be kept.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

void ThumbnailMenus::popUp(ThumbnailId id, const QPoint& globalPosition)
{
    if (!archive_.grid().find(id))
        return;
    const Thumbnail item = *archive_.grid().find(id);
    const ThumbnailMenu kind = menuFor(item);
    const bool showsPicture = kind == ThumbnailMenu::Picture || kind == ThumbnailMenu::Dicom;
    QMenu& menu = *newMenu();

    if (showsPicture)
        addDefaultPicture(menu, item);
    if (kind != ThumbnailMenu::Dicom)
        addMoveToTab(menu, item);
    if (showsPicture)
        addCephalometry(menu, item);
    menu.addSeparator();
    // This goes by the thumbnail's kind and not by the menu's, so pictures and documents both get
    // the entry, while Report and Import items do not.
    if (item.kind == ThumbnailKind::File)
        addQuickSave(menu, item);
    if (kind == ThumbnailMenu::Picture)
        addMoveAndSign(menu, item);
    menu.addSeparator();
    // The actions belong to whoever registered them and outlive the menu. One that has been
    // deleted since then has become null in its QPointer and is skipped.
    for (QAction* extra : extras_[kind])
        if (extra)
            menu.addAction(extra);
    menu.popup(globalPosition);
}

void ThumbnailMenus::popUpForBackground(const QPoint& globalPosition,
                                        const std::function<void()>& chooseColor)
{
    const ArchiveTab* tab = archive_.activeTab();
    if (!tab)
        return;
    QMenu* menu = newMenu();
    const QString text = tab->isDicom() ? "Bakgrundsfärg..." : "Välj huvudbakgrundsfärg...";
    menu->addAction(TranslateText(text), menu, chooseColor)->setObjectName("miChooseFlikBKGColor");
    menu->popup(globalPosition);
}

QAction* ThumbnailMenus::add(QMenu& menu, const Thumbnail& item, const char* name, const QString& text,
                             const std::function<void(const Thumbnail&)>& command)
{
    // The command gets a copy of the thumbnail as it is now, not as it was when the menu opened.
    // The command may therefore remove the grid's own item while it runs.
    QAction* action = menu.addAction(text, &archive_, [this, id = item.id, command] {
        if (const Thumbnail* now = archive_.grid().find(id))
            guarded("Följande fel har uppstått: ", [&] { command(Thumbnail(*now)); });
    });
    action->setObjectName(name);
    return action;
}

bool ThumbnailMenus::isSettled(const Thumbnail& item) const
{
    // A waiting red thumbnail holds back files and videos; a DICOM object is judged by its own
    // marker alone. A stored file with LopNr 12 is settled once nothing red is left, while one
    // with LopNr 0 never is.
    return item.kind == ThumbnailKind::Dicom ? item.isStored() : item.hasRows() && !archive_.redexists();
}

void ThumbnailMenus::addDefaultPicture(QMenu& menu, const Thumbnail& item)
{
    const QString text =
        item.kind == ThumbnailKind::Dicom ? "Välj som standardbild" : "Välj som standard bild";
    add(menu, item, "defaultPicture", TranslateText(text), [this](const Thumbnail& clicked) {
        commands_.makeDefault(clicked);
    })->setEnabled(isSettled(item) && !context_.isReadOnly());
}

void ThumbnailMenus::addMoveToTab(QMenu& menu, const Thumbnail& item)
{
    QMenu& targets =
        addSubmenu(menu, "moveToTab", "Flytta till fliken", isSettled(item) && !context_.isReadOnly());
    const std::vector<ArchiveTab>& tabs = archive_.tabs();
    // The loop ends at the first tab of another kind, so the archive tabs must come first in the
    // list. The command keeps the index and no reference, because the list may be rebuilt while
    // the menu is open.
    for (int index = 0; index < int(tabs.size()) && tabs[index].kind == TabKind::Archive; ++index)
        add(targets, item, qPrintable(QString("moveToTab%1").arg(index)), withoutMnemonic(tabs[index].name),
            [this, index](const Thumbnail& clicked) { commands_.moveToTab(clicked, index); });
}

void ThumbnailMenus::addCephalometry(QMenu& menu, const Thumbnail& item)
{
    // A failing query costs the menu these entries at most: the error is logged, what was already
    // added stays, and popUp goes on.
    try {
        if (!checkIfTableExists(context_.hostConnection, "ANALYSER"))
            return;
        menu.addSeparator();
        add(menu, item, "openInVexa", TranslateText("Öppna i Vexa"), [this](const Thumbnail& clicked) {
            openInCephalometry(clicked, 0, 0);
        })->setEnabled(isSettled(item));
        if (item.marker == Marker::Analysed)
            addAnalyses(menu, item);
    } catch (const std::exception& error) {
        logFailure("ThumbnailMenus", 0, errorText(error));
    }
}

void ThumbnailMenus::addAnalyses(QMenu& menu, const Thumbnail& item)
{
    const QList<PictureAnalysis> analyses = analysesOf(context_.hostConnection, archive_.patientNr(), item);
    // Leaves before the submenu is made, so that an empty one is never shown.
    if (analyses.isEmpty())
        return;
    QMenu& submenu = addSubmenu(menu, "openAnalysis", "Öppna analys", isSettled(item));
    for (const PictureAnalysis& analysis : analyses)
        add(submenu, item, "analysis", withoutMnemonic(analysis.caption),
            [this, analysis](const Thumbnail& clicked) {
                openInCephalometry(clicked, analysis.number, analysis.prognosis);
            });
}

void ThumbnailMenus::openInCephalometry(const Thumbnail& item, int analysis, int prognosis) const
{
    const bool dicom = item.kind == ThumbnailKind::Dicom;
    // A DICOM object is identified by its SOP instance UID, with -1 in place of the number; a file
    // by its number and name.
    context_.host.OpenBildiVexa(archive_.patientNr(), dicom ? -1 : item.LopNr,
                                dicom ? item.sopInstanceUid() : item.FileName, analysis, prognosis);
}

void ThumbnailMenus::addQuickSave(QMenu& menu, const Thumbnail& item)
{
    if (archive_.hooks().quickSave)
        add(menu, item, "quickSave", TranslateText("Spara bild(er) till patient"), archive_.hooks().quickSave)
            ->setEnabled(!context_.isReadOnly());
}

void ThumbnailMenus::addMoveAndSign(QMenu& menu, const Thumbnail& item)
{
    // The clicked thumbnail is not handed to this command or to the signing ones below. Still,
    // add() runs none of them once that thumbnail has left the grid.
    if (archive_.hooks().findPatient)
        add(menu, item, "moveToPatient", TranslateText("Flytta till annan patient..."),
            [this](const Thumbnail&) { commands_.moveToPatient(); })
            ->setEnabled(!context_.isReadOnly());

    QMenu& sign =
        addSubmenu(menu, "sign", "Signera", context_.user.UserHasSignRights && !context_.isReadOnly());
    add(sign, item, "signMarked", TranslateText("Signera markerade"),
        [this](const Thumbnail&) { commands_.sign(true); });
    add(sign, item, "signAll", TranslateText("Signera alla"),
        [this](const Thumbnail&) { commands_.sign(false); });
}

} // namespace orvand
