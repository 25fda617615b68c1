#include "shell/module/CaptureLeftovers.h"

#include "core/settings/SettingDeclarations.h"
#include "core/util/FileSearch.h"
#include "platform/files/Files.h"
#include "platform/files/HeldFiles.h"

#include <QDir>

namespace orvand {

void deleteCaptureLeftovers()
{
    const QString temporary = GetTempDirectory();
    for (const char* mask : {"FromWIA-*.*", "livepic*.bmp", "livepic*.tmb", "twain*.*", "mtwain*.*"})
        DeleteFilesByMask(temporary, mask);

    const QString scannerFolder = settings::twainFolder.text();
    // Other programs, of this user or others, may share the folder and still need their scans.
    if (QDir::isAbsolutePath(scannerFolder) && QDir(scannerFolder).exists()) {
        deleteUnheldFiles(scannerFolder, {"twain*.*", "mtwain*.*"});
        deleteAbandonedDrafts(scannerFolder);
    }
}

} // namespace orvand
