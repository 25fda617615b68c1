/*
 * Looks up a stored picture for another program and, where a usable folder is given, puts a JPEG
 * copy there and answers with the copy's path.
 */
#include "shell/siblings/PictureLookup.h"

#include "core/context/ModuleContext.h"
#include "core/patients/PatientLock.h"
#include "core/translation/Translation.h"
#include "imaging/codecs/PictureFiles.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "records/store/PictureCatalog.h"

#include <QDir>

namespace orvand {

QString pictureFileFor(const ModuleContext& context, int patientNr, int pictureNr, const QString& copyFolder)
{
    const LockPolicy policy{context.PatientDataLockable, context.user.CurrentKlinikNr};
    // Comes before the lookup, so a locked patient's pictures are not even confirmed to exist.
    if (patientAccess(context.ownConnection, patientNr, policy) == PatientAccess::Locked)
        throw Error(TranslateText("Den valda patienten har valt att låsa sin journaldata!"));

    const auto picture = PictureCatalog(context.ownConnection).picture({patientNr, pictureNr});
    if (!picture)
        return {};
    const QFileInfo file(picture->path);
    // An empty folder name is not absolute, so it too gives the stored path.
    if (!QDir::isAbsolutePath(copyFolder) || !QDir(copyFolder).exists() || !file.isFile())
        return picture->path;

    const bool isJpeg = file.suffix().compare("JPG", Qt::CaseInsensitive) == 0;
    // A JPEG keeps its name and its bytes; another format is encoded anew, and "scan.tif" becomes
    // "ulv_comtmp_scan.JPG".
    const QString name = isJpeg ? file.fileName() : file.completeBaseName() + ".JPG";
    const QString copy = QDir(copyFolder).filePath("ulv_comtmp_" + name);
    constexpr int quality = 50;
    // The folder is the asking program's, perhaps shared; the copy is this user's alone.
    replaceOwnFile(copy, isJpeg ? readFile(picture->path)
                                : encodePicture(LoadGraphicFile(picture->path, false), ".jpg", quality));
    return copy;
}

} // namespace orvand
