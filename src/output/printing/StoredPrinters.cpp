/*
 * Loads, edits and stores named printer settings, in the registry at a workstation and in the
 * database in a remote session. Each entry point builds a short-lived settings object, fills it
 * through load, or straight from the clinic's row, and then either opens its printer or shows its
 * dialogs and saves. What the editing functions throw is reported by guarded.
 */
#include "output/printing/StoredPrinters.h"

#include "core/context/ModuleContext.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SessionSettings.h"
#include "core/settings/Settings.h"
#include "output/printing/PrintSystem.h"
#include "output/printing/TPrinterSettingsDialog.h"
#include "platform/session/Workstation.h"

#include <algorithm>

namespace orvand {
namespace {

const QString kSection = "PrinterSettingFiles";
const QString kNotSaved = "Det gick inte att spara uppgifterna!";

// For clinic 12 this gives \\Kliniknr_12. It is the whole path of the clinic's own row and the
// first part of a user's row.
QString clinicPath(const ModuleContext& context)
{
    return "\\\\Kliniknr_" + QString::number(context.user.CurrentKlinikNr);
}

bool load(ModuleContext& context, const QString& name, TPrinterSettingsDialog& settings)
{
    if (IsRemoteSession())
        return LoadSessionPrinterSettings(
            context.user.AdUserName, context.user.CurrentKlinikNr, [&](const QString& userPath) {
                return settings.LoadPrinterSettingsFromDB(context.ownConnection, userPath, name, true);
            });
    // Stops at the first place whose bytes are accepted, so the order of settingPlaces decides
    // which one wins.
    return std::ranges::any_of(settingPlaces(kSection), [&](const SettingPlace& place) {
        return settings.LoadPrinterSettingsFromRegistry(place.root, place.key, name, true);
    });
}

void save(ModuleContext& context, const QString& name, const TPrinterSettingsDialog& settings)
{
    if (IsRemoteSession()) {
        // User anna at client PC7 in clinic 12 gets the rows \\PC7\anna and \\Kliniknr_12\anna. A
        // failure has already been shown, so the second save is skipped.
        for (const QString& owner : {QString("\\\\" + GetClientComputerName()), clinicPath(context)})
            if (!settings.SavePrinterSettingsToDB(context.ownConnection,
                                                  owner + '\\' + context.user.AdUserName, name, true))
                return;
        return;
    }
    for (const SettingPlace& place : settingPlaces(kSection))
        if (!settings.SavePrinterSettingsToRegistry(place.root, place.key, name, true))
            return;
}

} // namespace

std::unique_ptr<QPrinter> LoadPrinterSettingFile(ModuleContext& context, const QString& name)
{
    TPrinterSettingsDialog settings;
    // When both loads fail, the settings stay empty and printer() opens the default one.
    if (!load(context, name, settings) && name != kStandardPrinter)
        load(context, kStandardPrinter, settings);
    return settings.printer();
}

std::unique_ptr<QPrinter> openPrinter(ModuleContext& context, const QString& name, QWidget* parent)
{
    std::unique_ptr<QPrinter> printer = LoadPrinterSettingFile(context, name);
    if (!PrintSystem::current().ensureDestination(*printer, parent))
        printer.reset();
    return printer;
}

void editPrinterSetting(ModuleContext& context, const QString& name, QWidget* parent)
{
    const auto edit = [&] {
        TPrinterSettingsDialog settings;
        // The result is ignored: with nothing loaded, the dialogs start from the default printer.
        load(context, name, settings);
        if (settings.Execute(parent))
            save(context, name, settings);
    };
    guarded(kNotSaved, edit, ShowMessageText);
}

void editClinicPrinterSetting(ModuleContext& context, const QString& name, QWidget* parent)
{
    const auto edit = [&] {
        TPrinterSettingsDialog settings;
        settings.LoadPrinterSettingsFromDB(context.ownConnection, clinicPath(context), name, true);
        if (settings.Execute(parent))
            settings.SavePrinterSettingsToDB(context.ownConnection, clinicPath(context), name, true);
    };
    guarded(kNotSaved, edit, ShowMessageText);
}

} // namespace orvand
