#pragma once
// Pictures to and from files and bytes. The extension alone chooses the format, in any case.
// Everything here may run on any thread and reports failure by throwing.

#include "imaging/GraphicErrors.h"
#include "platform/files/Files.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <vector>

namespace orvand {

/// The width of a thumbnail file and the side of the box that thumbnail mode fits a picture in.
inline constexpr int kThumbnailSide = 170;

enum class PCDResolution { Base16 = 1, Base4 = 2, Base = 3 };

/// Never returns a null picture. With `thumbnail`, a JPEG is decoded at a reduced scale and most
/// other formats are shrunk to the thumbnail box.
QImage LoadGraphicFile(const QString& fileName, bool thumbnail = false,
                       PCDResolution resolution = PCDResolution::Base);

/// Reads a JPEG whatever the file is called.
QImage LoadJpegFile(const QString& fileName, bool thumbnail = false);

/// Replaces the file atomically. Formats: bmp, jpg, jpeg, gif, pcx, png, tif and tga.
void SaveGraphicFile(const QImage& picture, const QString& fileName, int jpegQuality = 100,
                     FileFor reader = FileFor::Site);

/// `format` is a file name or an extension, with or without its dot.
QImage decodePicture(const QByteArray& bytes, const QString& format, bool thumbnail = false,
                     PCDResolution resolution = PCDResolution::Base);
QByteArray encodePicture(const QImage& picture, const QString& format, int jpegQuality = 100);

/// A picture's BMP file as pieces to be written one after the other. A grey picture's rows are not
/// copied: its pieces point into the picture, which must outlive them, so that a scanned page of many
/// megabytes goes to its file in one pass. The bytes are those that encodePicture gives.
struct BmpPieces {
    QByteArray head;
    std::vector<QByteArrayView> pieces;
};
BmpPieces bmpPieces(const QImage& picture);

/// Where a grey picture's bytes lie in its BMP file, as Qt writes it: a head with a grey palette, then
/// the rows from the bottom up, each padded to four bytes. The rows can so be written as they come.
class GreyBmpLayout {
public:
    GreyBmpLayout(int width, int height);

    QByteArray head(int dotsPerMeterX, int dotsPerMeterY) const;
    /// Appends rows `first` up to `first + count` of the grey `picture` in the file's order, padding
    /// included, pointing into the picture, and gives the offset in the file where they start.
    qint64 appendRows(const QImage& picture, int first, int count, std::vector<QByteArrayView>& pieces) const;

private:
    qint64 width_;
    qint64 height_;
    qint64 rowBytes_;
};

bool canLoadPicture(const QString& format);
bool canSavePicture(const QString& format);

/// Lower-case extensions without the dot, for the filters of file dialogs.
QStringList loadablePictureExtensions();

/// The CRC-32 of a whole file; 0 for a missing one.
quint32 FileCRC32(const QString& fileName);

} // namespace orvand
