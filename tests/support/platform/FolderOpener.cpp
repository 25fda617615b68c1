/*
 * While it lives, QDesktopServices passes it `file` URLs, whose local paths collect in `folders`.
 */
#include "support/platform/FolderOpener.h"

#include <QDesktopServices>

namespace orvand {

FolderOpener::FolderOpener()
{
    QDesktopServices::setUrlHandler("file", this, "open");
}

FolderOpener::~FolderOpener()
{
    QDesktopServices::unsetUrlHandler("file");
}

} // namespace orvand
