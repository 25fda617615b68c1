/*
 * Holds at most one printer setting and moves it between the desktop's dialogs, a live QPrinter
 * and the stored bytes. Every save takes its bytes from SavePrinterSettingsToStream and every load
 * ends in LoadPrinterSettingsFromStream, so file, registry and database differ only in how they
 * fetch and put bytes. The work of each runs inside attempt, which turns exceptions into a message
 * or lets them through. While no setting is held, the system's default printer stands in.
 */
#include "output/printing/TPrinterSettingsDialog.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "output/printing/PrintSystem.h"
#include "platform/Error.h"
#include "platform/database/Connection.h"
#include "platform/database/SqlText.h"
#include "platform/files/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace orvand {
namespace {

// Passes on the result of `work`. A false from it is no error here and shows nothing; only an
// exception is shown or rethrown.
bool attempt(const char* failure, bool showerrormessages, const std::function<bool()>& work)
{
    try {
        return work();
    } catch (const std::exception& error) {
        if (!showerrormessages)
            throw;
        showMessage(
            {.kind = MessageKind::Error, .text = failure + ("\r\r" + errorText(error)), .caption = "Error"});
        return false;
    }
}

// Only the last suffix is replaced: with PR2, "a.b.prn" becomes "a.b.PR2", while "a.pr2" is
// returned unchanged because case is ignored.
QString withExtension(const QString& file, const QString& extension)
{
    const QFileInfo info(file);
    if (info.suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return file;
    return info.dir().filePath(info.completeBaseName() + '.' + extension);
}

// Escapes the pieces between the percent signs one by one, so that only the signs put back by join
// act as the caller's wildcards. "\\PC%\anna" is handled as "\\PC" and "\anna".
QString likePattern(const QString& userpath)
{
    QStringList parts = userpath.split('%');
    for (QString& part : parts)
        part = escapeLike(part);
    return parts.join('%');
}

} // namespace

bool TPrinterSettingsDialog::Execute(QWidget* parent)
{
    PrintSystem& system = PrintSystem::current();
    const std::unique_ptr<QPrinter> chosen = printer();
    // Taken in the same way as `confirmed` below, so that a difference between the two comes from
    // the dialogs and not from what the printer did to the stored values. With stored margins of 0
    // and a printer that needs 4 mm, both hold 400, they compare equal, and the 0 is kept.
    const PrinterSetting shown = PrinterSetting::of(*chosen, system.nameOf(*chosen));
    if (!system.showPrintDialog(*chosen, parent, PrintSystem::Purpose::ChooseOnly) ||
        !system.showPageSetup(*chosen, parent))
        return false;
    PrinterSetting confirmed = PrinterSetting::of(*chosen, system.nameOf(*chosen));
    // What the user left alone keeps its stored bytes: a driver's private data, fields that Qt has no
    // word for, and margins below what the printer can manage all come back as they were.
    if (setting_ && confirmed.printerName == shown.printerName) {
        // The stored name may be empty, for the default printer. Keeping the resolved name instead
        // would tie the setting to today's default.
        confirmed.printerName = setting_->printerName;
        if (confirmed.margins == shown.margins)
            confirmed.margins = setting_->margins;
        if (confirmed.deviceMode.bytes() == shown.deviceMode.bytes())
            confirmed.deviceMode = setting_->deviceMode;
    }
    // Assigned only after both dialogs are accepted; until then the work is done on `chosen`, so
    // cancelling changes nothing.
    setting_ = confirmed;
    return true;
}

// Opens a new printer at each call, so changes made to the result do not reach setting_.
std::unique_ptr<QPrinter> TPrinterSettingsDialog::printer() const
{
    auto opened = PrintSystem::current().open(setting_ ? setting_->printerName : QString());
    if (setting_)
        setting_->applyTo(*opened);
    return opened;
}

QByteArray TPrinterSettingsDialog::SavePrinterSettingsToStream() const
{
    if (setting_)
        return setting_->toBytes();
    // Nothing has been loaded or chosen, so the default printer's current state is what gets
    // stored.
    const std::unique_ptr<QPrinter> standard = printer();
    return PrinterSetting::of(*standard, PrintSystem::current().nameOf(*standard)).toBytes();
}

bool TPrinterSettingsDialog::LoadPrinterSettingsFromStream(const QByteArray& image, bool showerrormessages)
{
    // Empty bytes mean that nothing is stored there. Bytes refused before fail silently, so the
    // same faulty setting in a second place gives no second message.
    if (image.isEmpty() || refused_.contains(image))
        return false;
    const bool loaded = attempt("Error loading printer settings from stream!", showerrormessages, [&] {
        PrinterSetting setting = PrinterSetting::fromBytes(image);
        if (!setting.printerName.isEmpty()) {
            const auto installed = setting.printerAmong(PrintSystem::current().printerNames());
            if (!installed) {
                ShowMessageText(TranslateText("Den valda skrivaren") + ' ' + setting.printerName + ' ' +
                                TranslateText("kunde inte hittas i listan med skrivare!"));
                return false;
            }
            // Later calls open the printer by this name, so it has to be the one the system lists.
            setting.printerName = *installed;
        }
        setting_ = setting;
        return true;
    });
    // Reached after a false result only. With `showerrormessages` off, an exception leaves the
    // method before this and the bytes are not remembered.
    if (!loaded)
        refused_ << image;
    return loaded;
}

bool TPrinterSettingsDialog::SavePrinterSettings(const QString& printersettingsfile,
                                                 bool showerrormessages) const
{
    return attempt("Error saving printer settings to file!", showerrormessages, [&] {
        const QString file = withExtension(printersettingsfile, "PR2");
        // Checked after the extension is set, since the rule on length counts it.
        if (!IsValidFileName(file))
            throw Error(file + " is not a valid filename!");
        replaceFile(file, SavePrinterSettingsToStream());
        return true;
    });
}

bool TPrinterSettingsDialog::LoadPrinterSettings(const QString& printersettingsfile, bool showerrormessages)
{
    return attempt("Error loading printer settings from file!", showerrormessages, [&] {
        // The first file found decides. If a PR2 file exists but cannot be used, its false is
        // returned and the PRN file is not tried.
        for (const char* extension : {"PR2", "PRN"})
            if (const auto file = findFileIgnoringCase(withExtension(printersettingsfile, extension)))
                return LoadPrinterSettingsFromStream(readFile(*file), showerrormessages);
        return false;
    });
}

bool TPrinterSettingsDialog::IsValidFileName(const QString& fileName)
{
    // The name must be longer than the four characters of an extension: ".PR2" fails and "a.PR2"
    // passes. The forbidden characters are looked for in the last part only, so the colon of a
    // drive letter in the folder does no harm.
    const QFileInfo info(fileName);
    return info.dir().exists() && info.fileName().size() > 4 &&
           !info.fileName().contains(QRegularExpression(R"(["*:<>?\\|])"));
}

bool TPrinterSettingsDialog::SavePrinterSettingsToRegistry(RegistryRoot hive, const QString& keyName,
                                                           const QString& valueName,
                                                           bool showerrormessages) const
{
    return attempt("Error saving printer settings to registry!", showerrormessages, [&] {
        if (!WriteRegistryBinary(hive, keyName, valueName, SavePrinterSettingsToStream()) &&
            hive != RegistryRoot::LocalMachine)
            throw Error(lastRegistryError());
        return true;
    });
}

bool TPrinterSettingsDialog::LoadPrinterSettingsFromRegistry(RegistryRoot hive, const QString& keyName,
                                                             const QString& valueName, bool showerrormessages)
{
    return attempt("Error loading printer settings from registry!", showerrormessages, [&] {
        // The inner call has its own attempt. A fault in the bytes is therefore shown there once
        // and comes back as false, or, with messages off, passes through both.
        return LoadPrinterSettingsFromStream(ReadRegistryBinary(hive, keyName, valueName), showerrormessages);
    });
}

bool TPrinterSettingsDialog::SavePrinterSettingsToDB(Connection& db, const QString& userpath,
                                                     const QString& prnname, bool showerrormessages) const
{
    return attempt("Error saving printer settings to database!", showerrormessages, [&] {
        db.upsert("PRINTERSETTINGS", {{"SKRIVARDATA", SavePrinterSettingsToStream()}},
                  {{"USERPATH", userpath}, {"SKRIVARFIL", prnname}});
        return true;
    });
}

bool TPrinterSettingsDialog::LoadPrinterSettingsFromDB(Connection& db, const QString& userpath,
                                                       const QString& prnname, bool showerrormessages)
{
    return attempt("Error loading printer settings from database!", showerrormessages, [&] {
        // The pattern can match several paths, and the order makes the choice among them
        // repeatable. USERPATH is fetched because the delete below needs the row's exact path, not
        // the pattern.
        const auto row = db.row("SELECT USERPATH, SKRIVARDATA FROM PRINTERSETTINGS "
                                "WHERE USERPATH LIKE :path AND SKRIVARFIL = :name ORDER BY USERPATH",
                                {{"path", likePattern(userpath)}, {"name", prnname}});
        if (!row)
            return false;
        if (LoadPrinterSettingsFromStream(row->bytes("SKRIVARDATA"), showerrormessages))
            return true;
        // Also asked when the bytes were refused earlier without a new message. Each answer other
        // than Yes deletes the row.
        if (AskYesNoRaw(
                TranslateText("Skall denna skrivarinställningsfil laddas nästa gång?") + "\r\r" +
                TranslateText("Om skrivaren är utbytt eller har nytt namn så svara Nej på denna fråga")) !=
            Answer::Yes)
            db.remove("PRINTERSETTINGS", {{"USERPATH", row->text("USERPATH")}, {"SKRIVARFIL", prnname}});
        return false;
    });
}

} // namespace orvand
