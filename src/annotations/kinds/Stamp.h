#pragma once
// What both forms of stamp carry: a small picture and two texts. The colour of the picture's
// bottom-left pixel is transparent: it is neither drawn nor catches the mouse.

#include <QImage>
#include <QString>

class QPainter;

namespace orvand {

class PropertyReader;
class PropertyWriter;

class Stamp {
public:
    /// The margin around the picture, on every side of a stamp's bounds.
    static constexpr int kBorder = 4;

    const QImage& FrontBmp() const { return picture_; }
    void setPicture(const QImage& picture);

    QString FixedText = "Fixed text";
    QString UserText;
    bool GetUserTextOnCreate = false; ///< only stored

protected:
    QString stampHint() const { return FixedText + ' ' + UserText; }
    bool catchesMouse(const QRect& bounds, QPoint point) const;
    void paintPicture(QPainter& painter, const QRect& bounds) const;
    void saveStamp(PropertyWriter& out) const;
    void loadStamp(PropertyReader& in);

private:
    void takePicture(const QImage& picture);

    QByteArray bitmapFile_;
    QImage picture_; ///< with the transparent colour cleared
};

} // namespace orvand
