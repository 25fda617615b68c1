#pragma once
// One of the three places for a visit picture. Thumbnails are dropped on it, and it is emptied by
// dragging it to the waste bin.

#include "archive/grid/Thumbnail.h"

#include <QMimeData>
#include <QWidget>

#include <functional>

namespace orvand {

class VisitSlotDrag : public QMimeData {
public:
    explicit VisitSlotDrag(int number) : slot(number)
    {
        setData("application/x-orvand-visit-slot", QByteArray::number(slot));
    }

    const int slot;
};

class VisitSlot : public QWidget {
public:
    /// `number` is 1 to 3.
    VisitSlot(int number, std::function<void(const Thumbnail&)> dropped);

    void setPicture(const QImage& picture, const QString& hint);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int number_;
    std::function<void(const Thumbnail&)> dropped_;
    QImage picture_;
};

} // namespace orvand
