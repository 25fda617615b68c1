/*
 * Opens a file in the desktop's program after two checks, and tells the user which one failed.
 */
#include "archive/opening/OpenDocument.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/process/Programs.h"

#include <QFileInfo>

namespace orvand {

void openDocument(const QString& path)
{
    // Tested first, so that a missing file is reported as missing; a folder ends here too, since
    // isFile is false for it.
    if (!QFileInfo(path).isFile())
        ShowMessageText(TranslateText("Fil saknas: ") + path);
    else if (!isDesktopDocument(path))
        ShowMessageText(
            TranslateText("Filen är varken en bild, en video eller ett dokument och öppnas inte: ") + path);
    else
        shellOpen(path);
}

} // namespace orvand
