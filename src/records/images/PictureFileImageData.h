// The record of a picture file, stored in the archive or new. The file is decoded on demand, and
// the decoded picture is dropped again while only the icon is wanted.
#pragma once

#include "records/images/UlvImageData.h"

#include <QDateTime>

namespace orvand {

/// What the two kinds of file record share. A file that exists but is damaged throws Error.
class FileImageData : public UlvImageData {
public:
    void LoadFromFile(const QString& filename);
    /// Replaces the pixels that Store will write.
    void setPicture(const QImage& picture);
    /// The file is decoded again when its picture is next asked for.
    void dropPicture() { picture_ = {}; }
    bool isLoaded() const { return !picture_.isNull(); }

    QImage GetGraphic(int frame = 0) override;
    QImage GetIconGraphic(int frame = 0) override;
    QImage GetGraphic32(int frame = 0) override;
    QString GetLocation() const override { return loadedfilename; }
    /// Writes only the file. A picture of the archive is saved through PictureStore instead.
    bool Store(bool silenterrors, QString& errorres) override;

    QString loadedfilename;
    QString thumbfilename;
    int lopnr = 0;
    int patientnr = 0;
    int bildflik = 0;
    QDateTime FilDatum;
    bool FromXRay = false;

private:
    bool loadIfPresent();
    QImage missingFile(QSize size, QImage::Format format) const;

    QImage picture_;
};

class PictureFileImageData final : public FileImageData {};

} // namespace orvand
