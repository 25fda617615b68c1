#pragma once
// A sunken panel that shows a colour. While it has a handler, a double click lets the user choose another.

#include <QFrame>

#include <functional>

namespace orvand {

class TDBColorPanel : public QFrame {
public:
    explicit TDBColorPanel(QWidget* parent = nullptr);

    /// An invalid colour shows as the window's own.
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    /// Opens the colour chooser.
    void choose();

    std::function<void(const QColor&)> onChosen;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

} // namespace orvand
