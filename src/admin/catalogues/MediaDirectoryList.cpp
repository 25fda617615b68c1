/*
 * Shows the directories of one kind and lets the user add, move, remove or choose the standard
 * one, with DirectoryTable doing the storing. Both adding and moving take their folder from
 * chooseUnusedFolder(), which gives nothing if the user cancels, the search fails or the folder is
 * already registered. Paths reach the screen through shownDirectory(), so a user without the right
 * to see one gets a number instead. Moving a directory changes only the stored path, which is why
 * change() reminds the user to move the files.
 */
#include "admin/catalogues/MediaDirectoryList.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"

#include <QHeaderView>
#include <QTreeView>

namespace orvand {

namespace {

const QString kSaveFailure = "Det uppstod ett fel vid sparning av katalog!";

QString shown(const ModuleContext& context, const Row& directory)
{
    return shownDirectory(context, directory.integer("NUMBER"), directory.text("PATH"));
}

QList<ListPage::Column> columnsOf(const ModuleContext& context, const DirectoryKind& kind)
{
    // Both lambdas live on in the columns and hold references, so the context and the kind must
    // outlive the list.
    const auto path = [&context](const Row& directory) { return shown(context, directory); };
    const auto count = [&kind](const Row& directory) {
        return directory.text("FILES") + TranslateText(' ' + kind.files);
    };
    return {{kind.columnTitle, "PATH", 40, path}, {{}, "FILES", 16, count, ListPage::Column::Look::Badge}};
}

} // namespace

MediaDirectoryList::MediaDirectoryList(RegisterSession& session, const DirectoryKind& kind)
    : ListPage("directories", columnsOf(session.context, kind)), context_(session.context), kind_(kind),
      table_(session.db, kind)
{
    setSource(kind.table, "NUMBER", [this] { return table_.rows(); });
    setNameField("PATH");
    // Cutting a long path in the middle keeps both its root and its last folder readable.
    grid()->setTextElideMode(Qt::ElideMiddle);
    // The last section would otherwise take the spare width, which should go to the path and not
    // to the file count.
    grid()->header()->setStretchLastSection(false);
    grid()->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    onAdd([this] { add(); });
    onEdit([this](const Row& directory) { change(directory); });
    onDelete([this](const Row& directory) { remove(directory); });
    // The setting holds the directory's number as text, and markStandard() below reads the same
    // setting back to find the row to mark.
    addRowButton("standard", "Välj som standardkatalog", [&kind](const Row& directory) {
        kind.standard->write(QString::number(directory.integer("NUMBER")));
    });
    markStandard(" = Standardkatalog", [&kind] { return kind.standard->number(); });
}

std::optional<QString> MediaDirectoryList::chooseUnusedFolder(const QString& start)
{
    std::optional<QString> folder = BrowseForFolder(TranslateText("Välj bildkatalog"), start);
    // Every chosen path ends in a slash before the search and the saving, so "D:/Bilder" and
    // "D:/Bilder/" cannot be registered as two directories.
    if (folder && !folder->endsWith('/'))
        *folder += '/';
    std::optional<int> twin;
    // The test for a folder comes first, as the search reads *folder. A failed search gives
    // nothing back, so an unchecked folder is not saved.
    if (!folder ||
        !guarded("Det uppstod ett fel vid sökning i databasen!", [&] { twin = table_.find(*folder); }))
        return {};
    if (!twin)
        return folder;
    ShowMessageText(TranslateText("Katalogen ") + shownDirectory(context_, *twin, *folder) +
                    TranslateText(" finns redan!"));
    return {};
}

void MediaDirectoryList::add()
{
    if (const std::optional<QString> folder = chooseUnusedFolder({}))
        guarded(kSaveFailure, [&] { select(table_.add(*folder)); });
}

void MediaDirectoryList::change(const Row& directory)
{
    const int number = directory.integer("NUMBER");
    const QString path = directory.text("PATH");
    // Equal to path only when the user may see the directory, which decides below whether the
    // folder prompt may start there. Also kept for the closing message, which names the old place
    // after the reload.
    const QString name = shown(context_, directory);
    // Counted now and not taken from the row, which is as old as the last reload. With 0 files
    // both the question and the closing reminder are left out.
    const int files = table_.fileCount(number);
    const QString count = QString::number(files) + ' ';
    const QString reminder = "Efter detta byte av katalog, se till att " + kind_.theFiles +
                             " flyttas till den nya valda katalogen";
    const QString question = kind_.files + " i denna katalog.\r" + reminder +
                             "!\r\rVill du välja en ny plats för de befintliga " + kind_.theFiles + '?';
    if (files > 0 && !confirm("Det finns ", count + TranslateText(question)))
        return;

    // Starting in a hidden folder would give it away.
    const std::optional<QString> folder = chooseUnusedFolder(name == path ? path : QString());
    if (!folder)
        return;
    // The old path goes along so that relocate() can refuse if the directory was changed elsewhere
    // while the prompts were open. VisitPictureError is caught first, or the general handler would
    // take it and its own message would be lost. Either failure returns before the reload and the
    // reminder.
    try {
        table_.relocate(number, path, *folder);
    } catch (const VisitPictureError& error) {
        return showFailure("Det gick inte att uppdatera bilderna på Dagant-fliken!", error);
    } catch (const std::exception& error) {
        return showFailure(kSaveFailure, error);
    }
    reload();
    if (files > 0)
        ShowMessageText(TranslateText("Det fanns ") + count + TranslateText(kind_.files + " i ") + name +
                        '\r' + TranslateText(reminder + ' ') + shownDirectory(context_, number, *folder) +
                        '!');
}

void MediaDirectoryList::remove(const Row& directory)
{
    const QString name = shown(context_, directory);
    if (!confirm("Radera katalogen ", name))
        return;
    const int number = directory.integer("NUMBER");
    // remove() makes its own check for files, so one stored after isInUse() answered still stops
    // the deletion and leads to the same message.
    if (table_.isInUse(number) || !table_.remove(number))
        ShowMessageText(TranslateText("Det går inte att radera katalogen ") + name + "\r\r" +
                        TranslateText("Det finns bilder kopplade till den."));
}

} // namespace orvand
