#pragma once
// The surface on which a grouping's panels are laid out. The left button moves a panel, and both
// buttons together resize it.

#include "archive/groupings/Grouping.h"

#include <QWidget>

namespace orvand {

class PanelCanvas : public QWidget {
    Q_OBJECT

public:
    /// Works on the caller's list; call panelsChanged() after changing it.
    PanelCanvas(QList<GroupPanel>& panels, QSize visibleArea);

    /// 1 stands for no grid.
    void setGridStep(int pixels);
    /// -1 for none. The selected panel lies in front of the others.
    void setSelected(int index);
    void panelsChanged();

Q_SIGNALS:
    void panelPressed(int index);
    void panelDragged(const QRect& bounds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int panelAt(const QPoint& position) const;
    int snapped(int value, int least) const;
    void paintGrid(QPainter& painter, const QRect& area) const;
    void paintPanel(QPainter& painter, int index) const;

    QList<GroupPanel>& panels_;
    QSize visibleArea_;
    int step_ = 1;
    int selected_ = -1;
    bool holding_ = false;
    QPoint pressedAt_;
    QRect boundsAtPress_;
};

} // namespace orvand
