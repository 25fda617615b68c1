/*
 * Saves the clipboard's picture as a file and hands that file to the intake. The saving runs under
 * guarded, so an empty clipboard or a failed save ends in a message and false before
 * createThumbNail2 is reached.
 */
#include "acquisition/clipboard/ClipboardIntake.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QClipboard>
#include <QGuiApplication>

namespace orvand {

bool addFromClipboard(Intake& intake, IntakeFile file)
{
    const auto savePicture = [&] {
        const QImage picture = QGuiApplication::clipboard()->image();
        if (picture.isNull())
            throw Error(TranslateText("Klippbordet innehåller ingen bild."));
        file.path = saveUnderFreeName(picture, "clipbrd.bmp");
    };
    if (!guarded("Klippbordet innehöll inte någon giltig Bitmap!", savePicture, ShowMessageText))
        return false;
    intake.createThumbNail2(file);
    return true;
}

} // namespace orvand
