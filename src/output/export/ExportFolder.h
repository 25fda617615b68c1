#pragma once
// The folder that exports go to, which is remembered from one export to the next.

#include <QString>

#include <optional>

namespace orvand {

struct ModuleContext;

/// Ends with a slash; nothing when the user cancels. The title is translated here.
std::optional<QString> chooseExportFolder(const ModuleContext& context,
                                          const QString& title = "Välj exportkatalog");

} // namespace orvand
