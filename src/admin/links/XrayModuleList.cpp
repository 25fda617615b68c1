/*
 * Keeps the capture programs in numbered settings sections and shows them as a list. Each change
 * reads the stored modules, alters that copy and writes the whole set back at once, without
 * waiting for the page to be saved.
 */
#include "admin/links/XrayModuleList.h"

#include "admin/links/TFAddRTGModul.h"
#include "admin/register/RegisterPage.h"
#include "core/settings/Settings.h"

#include <QPushButton>
#include <QTreeView>

namespace orvand {

namespace {

// Limits the add button and is also the number of sections that saveRtgModules() goes through,
// positions 0 to 20.
constexpr int kMostModules = 21;

Rows moduleRows()
{
    const auto columns = std::make_shared<const QStringList>(QStringList{"POSITION", "ENTRY"});
    Rows rows;
    for (const XrayModule& module : xrayModules())
        rows << Row(columns, {int(rows.size()), QString(module.name + "| " + module.path)});
    return rows;
}

// Positions stay without gaps. If the first of three modules is removed, the other two are written
// to 0 and 1, and section 2 is deleted.
void saveRtgModules(const QList<XrayModule>& modules)
{
    for (int position = 0; position < kMostModules; ++position) {
        const QString section = "XRayModule_" + QString::number(position);
        if (position < modules.size()) {
            WriteSetting(section, "Name", modules[position].name);
            WriteSetting(section, "Path", modules[position].path);
        } else if (ReadSetting(section, "Name") != missingSetting) {
            DeleteSetting(section);
        }
    }
}

} // namespace

XrayModuleList::XrayModuleList() : ListPage("xrayModules", {{{}, "ENTRY"}})
{
    setSource({}, "POSITION", moduleRows);
    grid()->setHeaderHidden(true);
    // A position just past the last row means a new module: edit() then starts from an empty one
    // and appends the result.
    QPushButton* add = onAdd([this] { edit(int(rows().size())); });
    add->setText("Lägg till...");
    onEdit([this](const Row&) { edit(currentIndex()); })->setText("Redigera...");
    onDelete([this](const Row&) {
        QList<XrayModule> modules = xrayModules();
        // The modules have just been read again and may be fewer than the rows shown, so the index
        // is checked first.
        if (currentIndex() < modules.size() && confirm("Radera vald röntgen-modul?")) {
            modules.removeAt(currentIndex());
            saveRtgModules(modules);
        }
    })->setText("Ta bort...");
    connect(this, &ListPage::currentChanged, add,
            [this, add] { add->setEnabled(rows().size() < kMostModules); });
}

void XrayModuleList::edit(int position)
{
    QList<XrayModule> modules = xrayModules();
    TFAddRTGModul dialog(modules.value(position), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (position < modules.size())
        modules[position] = dialog.module();
    else
        modules << dialog.module();
    saveRtgModules(modules);
    dialog.saveDefaults();
    select(position);
}

} // namespace orvand
