#pragma once
// The two named printer settings. At a workstation they live in the registry; in a remote session, where
// the printers are the client's, in the database.

#include <QPrinter>

#include <memory>

namespace orvand {

struct ModuleContext;

inline const QString kStandardPrinter = QStringLiteral("orvand.prn");
inline const QString kPhotoPrinter = QStringLiteral("foto.prn");

/// The printer of that setting; failing that the standard printer, and then the system's default.
std::unique_ptr<QPrinter> LoadPrinterSettingFile(ModuleContext& context, const QString& name);

/// The same, ready for a job. Null when the user, asked where the job is to go, cancels.
std::unique_ptr<QPrinter> openPrinter(ModuleContext& context, const QString& name, QWidget* parent);

// These show the dialogs, store the result and report their own errors.
void editPrinterSetting(ModuleContext& context, const QString& name, QWidget* parent);
/// For everybody in the clinic's remote sessions who has no setting of her own.
void editClinicPrinterSetting(ModuleContext& context, const QString& name, QWidget* parent);

} // namespace orvand
