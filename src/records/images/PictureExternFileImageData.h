// The record of a picture that another program delivered, with the acquisition data and the
// annotations that it will be stored with.
#pragma once

#include "records/images/PictureFileImageData.h"

#include <QByteArray>
#include <QStringList>

namespace orvand {

class PictureExternFileImageData final : public FileImageData {
public:
    /// The editor's annotation data, handed on unread.
    QByteArray DrawStream;
    QStringList Kategorier;
    int Resolution = 0;
    double Zoom = 0;
    QString modalitet;
    QString Anteckning;
    int ma = 0;
    int kv = 0;
    int ms = 0;
};

} // namespace orvand
