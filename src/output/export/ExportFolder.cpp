/*
 * Asks for an export folder, starting at the last one if it still exists and at AppPath otherwise,
 * and remembers the answer.
 */
#include "output/export/ExportFolder.h"

#include "core/context/ModuleContext.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"

#include <QFileInfo>

namespace orvand {

std::optional<QString> chooseExportFolder(const ModuleContext& context, const QString& title)
{
    const QString last = settings::htmlExportFolder.text();
    auto folder =
        BrowseForFolder(TranslateText(title), QFileInfo(last).isDir() ? last : context.paths.AppPath);
    if (!folder)
        return {};
    if (!folder->endsWith('/'))
        *folder += '/';
    // A cancelled choice does not get this far, so the earlier folder stays remembered.
    settings::htmlExportFolder.write(*folder);
    return folder;
}

} // namespace orvand
