#pragma once
// The printed page: the patient's name over up to eight dated pictures. The printer and the preview
// draw it with the same code, each at its own resolution.

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

class QPainter;

namespace orvand {

struct PicturePage {
    struct Picture {
        QImage pixels;
        QString date;
    };

    /// What the page is drawn on.
    struct Sheet {
        QSize size;
        double dotsPerInch = 0;
        QColor paper = Qt::white;
        QColor ink = Qt::black;
    };

    QString header;
    /// The number of marked pictures, which chooses the grid. Some of them may be missing.
    int cells = 0;
    std::vector<Picture> pictures;

    void paint(QPainter& painter, const Sheet& sheet) const;
};

} // namespace orvand
