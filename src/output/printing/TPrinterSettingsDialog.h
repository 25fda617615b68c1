#pragma once
// One printer with its settings: chosen in the desktop's dialogs, and written to or read from a file, the
// registry or table PRINTERSETTINGS. A failure is shown and gives false, or is thrown when
// `showerrormessages` is off. A load that fails leaves the settings as they were.

#include "core/settings/Registry.h"
#include "output/printing/PrinterSetting.h"

#include <QList>

#include <memory>

class QWidget;

namespace orvand {

class Connection;

class TPrinterSettingsDialog {
public:
    /// The printer dialog, then the page set-up; false, and no change, when either is cancelled.
    bool Execute(QWidget* parent);

    /// The default printer as the system has set it up, until something is loaded or chosen.
    std::unique_ptr<QPrinter> printer() const;

    QByteArray SavePrinterSettingsToStream() const;
    /// A printer that is not installed is always reported.
    bool LoadPrinterSettingsFromStream(const QByteArray& image, bool showerrormessages);

    /// The extension becomes ".PR2".
    bool SavePrinterSettings(const QString& printersettingsfile, bool showerrormessages) const;
    /// Tries ".PR2", then ".PRN".
    bool LoadPrinterSettings(const QString& printersettingsfile, bool showerrormessages);
    static bool IsValidFileName(const QString& fileName);

    /// Most users may not write the machine-wide registry, so that is no failure.
    bool SavePrinterSettingsToRegistry(RegistryRoot hive, const QString& keyName, const QString& valueName,
                                       bool showerrormessages) const;
    bool LoadPrinterSettingsFromRegistry(RegistryRoot hive, const QString& keyName, const QString& valueName,
                                         bool showerrormessages);

    bool SavePrinterSettingsToDB(Connection& db, const QString& userpath, const QString& prnname,
                                 bool showerrormessages) const;
    /// "%" in `userpath` stands for any characters. Offers to delete a row that cannot be used.
    bool LoadPrinterSettingsFromDB(Connection& db, const QString& userpath, const QString& prnname,
                                   bool showerrormessages);

private:
    std::optional<PrinterSetting> setting_;
    /// The bytes that setting_ was read from, until the user changes it: they are stored again as they are.
    std::optional<QByteArray> loaded_;
    /// A setting is kept in several places, and the user need only hear of its fault once.
    QList<QByteArray> refused_;
};

} // namespace orvand
