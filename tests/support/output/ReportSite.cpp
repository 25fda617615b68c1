/*
 * Works a report window through its widgets, found by name, as a user would. Filters are set
 * first, then the report is run, and its thumbnails, lines, menu and exported files can be looked
 * at. The window exists only after open, so that call comes before those that reach into it.
 */
#include "support/output/ReportSite.h"

#include "core/util/FileSearch.h"
#include "core/widgets/RadioGroup.h"
#include "platform/files/Files.h"

#include <QDateEdit>
#include <QListWidget>
#include <QMenu>

namespace orvand {

void tick(const QWidget& window, const QString& box, const QStringList& values)
{
    auto& group = child<QGroupBox>(window, box);
    group.setChecked(true);
    QListWidget& list = *group.findChild<QListWidget*>();
    // Rows outside the list are unticked, so nothing is left from an earlier call. A value without
    // a row is passed over silently.
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setCheckState(values.contains(list.item(row)->text()) ? Qt::Checked : Qt::Unchecked);
}

void setDays(const QWidget& window, const QString& range, QDate from, QDate to)
{
    child<QDateEdit>(window, range + "From").setDate(from);
    child<QDateEdit>(window, range + "To").setDate(to);
}

void ReportSite::open(std::unique_ptr<ReportProvider> provider)
{
    window = std::make_unique<ReportWindow>(archive, std::move(provider));
    window->show();
}

void ReportSite::check(const QString& name, bool checked)
{
    child<QAbstractButton>(*window, name).setChecked(checked);
}

void ReportSite::chooseIn(const QString& radioGroup, int index)
{
    dynamic_cast<RadioGroup&>(child<QGroupBox>(*window, radioGroup)).setIndex(index);
}

std::vector<Thumbnail> ReportSite::run()
{
    click(*window, "createReportButton");
    return grid().items();
}

QStringList ReportSite::lines() const
{
    QStringList texts;
    const auto& list = child<QListWidget>(*window, "reportList");
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

QMenu& ReportSite::menuOf(const Thumbnail& item)
{
    // Emitting the signal replaces the mouse click. The menu is looked up straight afterwards, so
    // the handler must have made it by then.
    Q_EMIT grid().menuRequested(item.id, {});
    auto& menu = child<QMenu>(*window, "reportMenu");
    // This takes the popup off the screen but keeps the object, so the caller can still trigger
    // its actions.
    menu.hide();
    return menu;
}

void ReportSite::exportWith(const QString& button)
{
    // The folder is set first, because the click runs its handler before it returns.
    prompts.choose(outbox);
    click(*window, button);
}

QString ReportSite::everythingExported() const
{
    QString all;
    // Latin-1 turns each byte into one character, so binary files can be searched too, but a UTF-8
    // "ö" appears as two characters.
    for (const QString& path : FindFiles(outbox))
        all += path.mid(outbox.size()) + '\n' + QString::fromLatin1(readFile(path));
    return all;
}

} // namespace orvand
