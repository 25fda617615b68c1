#include "shell/module/CaptureLeftovers.h"

#include "core/settings/Settings.h"
#include "core/util/FileSearch.h"

#include <QDir>

namespace orvand {

void deleteCaptureLeftovers()
{
    const QString temporary = GetTempDirectory();
    for (const char* mask : {"FromWIA-*.*", "livepic*.bmp", "livepic*.tmb", "twain*.*", "mtwain*.*"})
        DeleteFilesByMask(temporary, mask);

    const QString scannerFolder = ReadSetting("Twain", "StandardPath");
    if (QDir::isAbsolutePath(scannerFolder) && QDir(scannerFolder).exists()) {
        for (const char* mask : {"twain*.*", "mtwain*.*"})
            DeleteFilesByMask(scannerFolder, mask);
    }
}

} // namespace orvand
