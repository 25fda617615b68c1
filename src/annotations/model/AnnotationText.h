#pragma once
// The wrapped text of a text box, with its font.

#include "annotations/model/AnnotationColor.h"

#include <QFont>

class QPainter;

namespace orvand {

class PropertyReader;
class PropertyWriter;

struct AnnotationText {
    QString Text; ///< lines end in CR LF
    QString FontName = "Tahoma";
    int FontSize = 8; ///< points; a negative size is a height in pixels
    AnnotationColor FontColor;

    /// Sized in pixels at 96 per inch, so that it is the same on every screen, picture and page.
    QFont font(double scale = 1) const;

    /// An empty text and an empty last line each count as a line.
    int height(int width, double scale = 1) const;
    void paint(QPainter& painter, const QRect& area, const QColor& color, double scale = 1) const;

    void save(PropertyWriter& out) const;
    void load(PropertyReader& in);
    void saveFont(PropertyWriter& out) const;
    void loadFont(PropertyReader& in);
};

} // namespace orvand
