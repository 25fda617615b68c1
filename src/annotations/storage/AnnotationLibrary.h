#pragma once
// The site's ready-made material for annotations: stamp pictures (BITMAPOBJECTS) and the texts
// that are offered for stamps and measurements (OBJEKTTMALL). Failures throw.

#include <QImage>
#include <QStringList>

#include <vector>

namespace orvand {

class Connection;

struct TBitmapObject {
    QString Namn;
    QString StaticText;
    QString StandardText;
    bool ShowDialog = false; ///< ask for the text when the stamp is placed
    QImage Bmp;

    /// 16 x 16 with a grey frame, for menus.
    QImage Icon() const;
};

/// By name. A row without a picture cannot be stamped and is left out.
std::vector<TBitmapObject> loadBitmapObjects(Connection& db);

/// To and from the column BITMAPDATA. Empty data gives a null picture.
QByteArray packBitmapData(const QImage& picture);
QImage unpackBitmapData(const QByteArray& data);

/// The values of the column MALLTYP.
enum class TemplateType { Stamp = 0, Measurement = 1 };

/// Sorted.
QStringList loadTextTemplates(Connection& db, TemplateType type);

} // namespace orvand
