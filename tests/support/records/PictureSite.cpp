/*
 * Makes pictures of one colour, writes them to a scratch inbox and files them in the picture store
 * for the test's patient.
 */
#include "support/records/PictureSite.h"

#include "imaging/codecs/PictureFiles.h"

#include <QDir>

namespace orvand {

QImage plainPicture(const QColor& colour, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

QStringList filesIn(const QString& folder)
{
    // Without QDir::Hidden, names that begin with a dot would be missing from the list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString PictureSite::pictureFile(const QString& name, const QColor& colour, QSize size)
{
    SaveGraphicFile(plainPicture(colour, size), inbox + name);
    return inbox + name;
}

SavedPicture PictureSite::storePicture(const QColor& colour, bool xray)
{
    // Each call uses the same source name, stored.png, and asks the store to erase that file.
    return store.SparaBildDirektTillPatient({.patient = patient,
                                             .source = pictureFile("stored.png", colour),
                                             .filing = {.categories = {1}},
                                             .xray = xray,
                                             .eraseSource = true});
}

} // namespace orvand
