/*
 * Reads stamp pictures and text templates from the database, and converts stamp pictures to and
 * from a compressed BMP file. Each stamp row passes through unpackBitmapData, and only one that
 * yields a picture becomes a stamp.
 */
#include "annotations/storage/AnnotationLibrary.h"

#include "annotations/storage/BlobValues.h"
#include "imaging/codecs/PictureFiles.h"
#include "platform/compression/Zlib.h"
#include "platform/database/Connection.h"

#include <QPainter>

namespace orvand {

QImage TBitmapObject::Icon() const
{
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    // The proportions are not kept: a 100 x 50 picture is squeezed to fill the square. Transparent
    // parts show the white beneath.
    painter.drawImage(0, 0, Bmp.scaled(icon.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(icon.rect().adjusted(0, 0, -1, -1));
    painter.end();
    return icon;
}

std::vector<TBitmapObject> loadBitmapObjects(Connection& db)
{
    std::vector<TBitmapObject> stamps;
    // LOPNR settles the order of stamps that have the same name.
    for (const Row& row : db.rows("SELECT * FROM BITMAPOBJECTS ORDER BY NAMN, LOPNR")) {
        const QImage picture = unpackBitmapData(row.bytes("BITMAPDATA"));
        if (!picture.isNull())
            stamps.push_back({row.text("NAMN"), row.text("STATICTEXT"), row.text("STANDARDTEXT"),
                              row.flag("SHOWDIALOG"), picture});
    }
    return stamps;
}

QByteArray packBitmapData(const QImage& picture)
{
    return CompressStream(encodePicture(picture, ".bmp"));
}

QImage unpackBitmapData(const QByteArray& data)
{
    // Empty data never reaches the decompressor, and the limit caps how far a blob may inflate.
    return data.isEmpty() ? QImage() : decodePicture(DecompressStream(data, kLargestAnnotationData), ".bmp");
}

QStringList loadTextTemplates(Connection& db, TemplateType type)
{
    return db.texts("SELECT MALLTEXT FROM OBJEKTTMALL WHERE MALLTYP = :malltyp ORDER BY MALLTEXT",
                    {{"malltyp", int(type)}});
}

} // namespace orvand
