// The picture files of one folder, in the order that the import window shows them.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace orvand {

struct TFileNameSize {
    QString Fname;
    qint64 fsize = 0;
    QDateTime fDatum;
};

/// The values of the setting SortOrder.
enum class SortOrder { FileSystem, DateUp, DateDown, NameUp, NameDown, SizeUp, SizeDown };

/// At most 9999. Empty files are skipped, as a device may still be writing them. Throws when the folder
/// cannot be read.
QList<TFileNameSize> listPictureFiles(const QString& folder);

void SortFileList(QList<TFileNameSize>& files, SortOrder order);

} // namespace orvand
