/*
 * Lets the user add, rename, delete, reorder and hide the site's archive tabs, and move pictures
 * between them. The handlers take a row as the list showed it, ask the user, and hand the change
 * to table_; hiding goes through a counter setting instead. Since the list can be out of date,
 * deleting, reordering and moving pictures pass both number and name, so that the table can refuse
 * a number that now belongs to another tab. The checks for taken names and for neighbours use the
 * listed rows, not a new query.
 */
#include "admin/tabs/ArchiveTabList.h"

#include "admin/patients/DialogParts.h"
#include "admin/register/RegisterPage.h"
#include "admin/register/Tcombochoose3.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"

#include <QAction>
#include <QTreeView>

namespace orvand {

namespace {

constexpr int kLongestName = 50;
const QString kNameTaken = "Det finns redan en flik med namnet : ";
const QString kChooseAnotherName = "Välj ett annat namn på fliken.";

// Tab numbers start at 0, so with permanentTabs at 5 the tabs 0 to 4 are permanent and 5 is the
// first that may change.
bool isPermanent(const Row& tab)
{
    return tab.integer("NUMBER") < ArchiveTabTable::permanentTabs;
}

// Also tells the user why when the answer is no, so callers just return.
bool mayChange(const Row& tab)
{
    if (isPermanent(tab))
        ShowInformation(
            "Det går inte att ändra någon av de permanenta flikarna.\n\rVälj en annan flik genom att "
            "klicka på den i listan och klicka på\n\rknappen igen.");
    return !isPermanent(tab);
}

// The two styles add up: a permanent tab that is hidden keeps its grey background and bold type,
// but its text turns red and italic.
ListPage::RowStyle styleOf(const Row& tab)
{
    ListPage::RowStyle style;
    if (isPermanent(tab))
        style = {.background = QColor(240, 240, 240), .text = QColor(130, 130, 130), .bold = true};
    if (tab.flag("HIDDEN")) {
        style.text = Qt::red;
        style.italic = true;
    }
    return style;
}

ArchiveTabTable::Shown shown(const Row& tab)
{
    return {.number = tab.integer("NUMBER"), .name = tab.text("NAME")};
}

// Files the flag under the tab's number as text. ArchiveTabTable::rows takes only -1 as hidden, so
// 0 shows the tab again.
void markHidden(const Row& tab, bool hidden)
{
    SetCounterSetting("SYNLIGAARKIVFLIKAR", tab.text("NUMBER"), hidden ? -1 : 0);
}

/// A failure has undone the whole of the change.
void attempt(const std::function<void()>& change)
{
    guarded("Följande fel har uppstått: ", change);
}

} // namespace

ArchiveTabList::ArchiveTabList(Connection& db) : ListPage("tabs", {{{}, "NAME"}}), table_(db)
{
    // NUMBER is the list's key, which is why select is given tab numbers further down.
    setSource("FIELDCOUNTERS", "NUMBER", [this] { return table_.rows(); });
    setRowStyle(styleOf);
    grid()->setHeaderHidden(true);
    onAdd([this] { add(); });
    onEdit([this](const Row& tab) { rename(tab); });
    onDelete([this](const Row& tab) { remove(tab); });
    onMove([this](const Row& tab, int step) { move(tab, step); });
    addRowButton("hide", "Dölj", [this](const Row& tab) { hideTab(tab); });
    addRowButton("show", "Visa", [](const Row& tab) {
        if (confirm("Visa markerad flik?"))
            markHidden(tab, false);
    });
    addButton("recover", "Ta fram dolda bilder", [this] { recoverItems(); });

    auto* moveAll = named<QAction>("tabs/moveAll", "Flytta alla bilder till annan flik...", this);
    connect(moveAll, &QAction::triggered, this,
            [this] { guarded("Det gick inte att flytta bilderna!", [this] { moveAllItems(); }); });
    grid()->addAction(moveAll);
    // With this policy the grid offers its own actions as the context menu; moveAll has no button,
    // so this is the way to it.
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// In the same order as rows(), which moveAllItems relies on to turn a chosen position back into a
// tab.
QStringList ArchiveTabList::names() const
{
    QStringList listed;
    for (const Row& tab : rows())
        listed << tab.text("NAME");
    return listed;
}

void ArchiveTabList::add()
{
    QString name = TranslateText("< Ny Flik >");
    if (!InputQueryForm(TranslateText("Skriv texten som ska stå på fliken"),
                        TranslateText("Ge den nya fliken ett namn:"), name, {}, kLongestName))
        return;
    const QStringList taken = names();
    // Case is ignored, so "Foto" clashes with "foto". The twin is kept as well as found, because
    // the message shows the spelling already in use.
    const auto twin = std::ranges::find_if(
        taken, [&](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; });
    if (name.trimmed().isEmpty())
        ShowInformation("Fliknamnet får inte vara tomt!");
    else if (twin != taken.end())
        ShowMessageText(TranslateText(kNameTaken) + name + "/ (" + *twin + ")\n\r" +
                        TranslateText(kChooseAnotherName));
    else
        attempt([&] { select(table_.add(name)); });
}

void ArchiveTabList::rename(const Row& tab)
{
    if (!mayChange(tab))
        return;
    const int number = tab.integer("NUMBER");
    // Gives nothing when the user cancels, leaves the name blank, types the old name or picks a
    // taken one; there is then no name to store.
    const auto ask = [this](const Row& shown, const std::optional<QString>& typed) -> std::optional<QString> {
        const QString old = shown.text("NAME");
        QString name = typed.value_or(QString());
        const QString prompt =
            TranslateText("Ändra namnet på fliken från - ") + old + TranslateText(" - till ");
        if (!InputQueryForm(TranslateText("Ändra namnet på fliken"), prompt, name, {}, kLongestName) ||
            name == old || name.trimmed().isEmpty())
            return {};
        QStringList others = names();
        // The tab's own name does not count as taken, so a change of case alone, such as "foto" to
        // "Foto", is let through.
        others.removeOne(old);
        if (others.contains(name, Qt::CaseInsensitive)) {
            ShowMessageText(TranslateText(kNameTaken) + name + ".\n\r" + TranslateText(kChooseAnotherName));
            return {};
        }
        return name;
    };
    // Reads the table rather than the list, to get the tab's present name. Gives nothing when no
    // tab has the number any longer.
    const auto reread = [this, number]() -> std::optional<Row> {
        for (const Row& each : table_.rows())
            if (each.integer("NUMBER") == number)
                return each;
        return {};
    };
    // Other failures have undone the whole of the change, and are shown as such.
    attempt([&] {
        // The old name handed to the table is that of the row last shown to the user, not of the
        // row first clicked, so a name reread after a clash becomes the one compared next.
        retypeUntilStored(
            tab, {.ask = ask,
                  .store = [&](const Row& shown,
                               const QString& name) { table_.rename(number, shown.text("NAME"), name); },
                  .reread = reread,
                  .column = "NAME",
                  .sentence = "Följande fel har uppstått: "});
    });
}

void ArchiveTabList::remove(const Row& tab)
{
    const QString name = tab.text("NAME");
    if (!mayChange(tab) ||
        !confirm("Är det säkert att du vill ta bort fliken - ",
                 name + "?\n\r" + TranslateText("Det är inte möjligt att ångra denna funktion.")))
        return;
    attempt([&] {
        // False is the expected refusal for a tab that still holds pictures; failures arrive as
        // exceptions and are shown by attempt.
        if (!table_.remove(shown(tab)))
            ShowMessageText(TranslateText("Det går inte att ta bort fliken : ") + name + "\n\r" +
                            TranslateText("eftersom det finns bilder lagrade i databasen på den fliken."));
    });
}

void ArchiveTabList::move(const Row& tab, int step)
{
    // The place in the list that the tab would take over; it may lie outside the list, which is
    // tested below before it is used.
    const int index = currentIndex() + step;
    if (isPermanent(tab)) {
        ShowInformation(
            "Det går inte att flytta någon av de permanenta flikarna.\n\rVälj en annan flik genom att "
            "klicka på den i listan.");
    } else if (index < 0 || index >= rows().size() || isPermanent(rows()[index])) {
        ShowInformation("Det går inte att flytta längre, åt det hållet, i listan.");
    } else {
        const Row other = rows()[index];
        attempt([&] {
            table_.exchange(shown(tab), shown(other));
            // After the exchange the moved tab carries the neighbour's number, so selecting that
            // number keeps the selection on the moved tab.
            select(other.integer("NUMBER"));
        });
    }
}

void ArchiveTabList::hideTab(const Row& tab)
{
    if (!confirm("Dölj markerad flik?"))
        return;
    const int items = table_.itemsOn(tab.integer("NUMBER"));
    const QString warning = QString::number(items) + ' ' + TranslateText("bilder på denna flik!") + '\r' +
                            TranslateText("Dessa bilder kommer inte längre att synas för användarna.") +
                            "\r\r" + TranslateText("Dölja fliken?");
    // An empty tab is hidden after the first question; one with pictures needs a second yes that
    // states how many will disappear from view.
    if (items == 0 || confirm("OBS! Det finns ", warning))
        markHidden(tab, true);
}

void ArchiveTabList::recoverItems()
{
    attempt([this] {
        // Stays silent when nothing was lost. The count covers pictures and videos, not the series
        // steps and panels that are moved along with them.
        if (const int items = table_.recoverItems(); items > 0)
            ShowMessageText(QString::number(items) +
                            TranslateText(" bilder har flyttats till flik 'Bilder'."));
    });
}

void ArchiveTabList::moveAllItems()
{
    const std::optional<Row> source = current();
    if (!source)
        return ShowInformation("Markera först fliken som skall flyttas!");
    Tcombochoose3 chooser("Flytta bilder till annan flik", "Välj flik att flytta bilderna till", names(),
                          this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    // The dialog can be accepted with no tab chosen, which gives a negative index; rows().at must
    // not be reached with it.
    if (chooser.ItemIndex() < 0)
        return ShowInformation("Ingen ny flik vald! Inga bilder flyttas.");

    // The chooser was filled from names(), so its index is also the index into rows(). This holds
    // only while the list is not reloaded in between.
    const Row target = rows().at(chooser.ItemIndex());
    const QString route =
        ' ' + source->text("NAME") + ' ' + TranslateText("till") + ' ' + target.text("NAME");
    if (!confirm("Flytta alla bilder från fliken", route + '?'))
        return;
    const QString warning = "\r\r" + TranslateText("Du håller på att flytta") + ' ' +
                            QString::number(table_.itemsOn(source->integer("NUMBER"))) + ' ' +
                            TranslateText("bilder från fliken") + route + "!\r\r" +
                            TranslateText("Detta går EJ att ångra. Fortsätta?");
    if (!confirm("OBS!", warning))
        return;
    // The list may be older than the tabs: another workstation's change is shown with the refusal.
    const bool moved = guarded("Det gick inte att flytta bilderna!",
                               [&] { table_.moveItems(shown(*source), shown(target)); });
    // Reloads after a refusal too, so that the user sees the tabs as they are now before trying
    // again.
    reload();
    if (moved)
        ShowInformation("Bilderna är flyttade.");
}

} // namespace orvand
