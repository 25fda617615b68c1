#include "output/export/ExportFolder.h"

#include "core/context/ModuleContext.h"
#include "core/prompts/Prompts.h"
#include "core/settings/Settings.h"
#include "core/translation/Translation.h"

#include <QFileInfo>

namespace orvand {

std::optional<QString> chooseExportFolder(const ModuleContext& context, const QString& title)
{
    const QString last = ReadSettingDef("HTMLExport", "Lastdir", {});
    auto folder =
        BrowseForFolder(TranslateText(title), QFileInfo(last).isDir() ? last : context.paths.AppPath);
    if (!folder)
        return {};
    if (!folder->endsWith('/'))
        *folder += '/';
    WriteSetting("HTMLExport", "Lastdir", *folder);
    return folder;
}

} // namespace orvand
