#pragma once
// The sixteen standard colours. The left button picks the foreground and the right one the background.

#include <QWidget>

namespace orvand {

class ColorGrid : public QWidget {
    Q_OBJECT

public:
    ColorGrid();

    /// A colour that is not in the grid is kept, and marks no cell.
    void setColors(const QColor& foreground, const QColor& background);
    QSize sizeHint() const override;

Q_SIGNALS:
    void picked(const QColor& foreground, const QColor& background);

private:
    QRect cell(int index) const;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    QColor foreground_;
    QColor background_;
};

} // namespace orvand
