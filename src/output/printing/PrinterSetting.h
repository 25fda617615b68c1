#pragma once
// A stored printer setting: a device mode followed by a trailer with the margins and the printer's name.
// Files, the registry and table PRINTERSETTINGS all hold the same bytes.

#include "output/printing/DeviceMode.h"

#include <QMargins>

namespace orvand {

struct PrinterSetting {
    /// Empty for whichever printer is the system's default.
    QString printerName{};
    /// Hundredths of a millimetre.
    QMargins margins{};
    DeviceMode deviceMode{};

    /// Also reads the old form, whose device mode is in ANSI. Throws for damaged bytes.
    static PrinterSetting fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;
    /// Whether the device mode in these bytes is in ANSI, as an earlier version stored it.
    static bool isOldForm(const QByteArray& bytes);

    static PrinterSetting of(const QPrinter& printer, const QString& printerName);
    void applyTo(QPrinter& printer) const;

    /// The one of `installed` that this setting is for.
    std::optional<QString> printerAmong(const QStringList& installed) const;
};

/// In millimetres; never less than the printer can manage.
void setPrinterMargins(QPrinter& printer, const QMarginsF& margins);

} // namespace orvand
