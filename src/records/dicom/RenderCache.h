#pragma once
// Rendered frames of DICOM objects as files in the temporary folder, so that their pixel data can
// leave memory. Thread-safe; a failure only means a miss.

#include <QImage>
#include <QString>

namespace orvand {

class RenderCache {
public:
    /// A frame has at most one of the two files.
    enum class Form { Bitmap24, Bitmap32 };

    /// `signature` holds all that the render depends on besides the UID, which devices have been
    /// known to repeat between patients. A file written under another signature is not used.
    RenderCache(QString sopInstanceUid, QString signature);

    static QString fileName(const QString& sopInstanceUid, int frame, Form form);
    static void removeAll(const QString& sopInstanceUid);

    bool contains(int frame) const;
    /// RGB32; null on a miss.
    QImage load(int frame) const;
    bool save(int frame, const QImage& picture, Form form) const;

private:
    QString uid_;
    QString signature_;
};

} // namespace orvand
