#pragma once
// A window's row of buttons. On a narrow or highly scaled screen it scrolls sideways rather than
// widening the window past the screen's edge, and takes room for its scroll bar only then.

#include <QScrollArea>

namespace orvand {

class ButtonRow : public QScrollArea {
public:
    explicit ButtonRow(QWidget* buttons, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int neededHeight(int width) const;
};

} // namespace orvand
