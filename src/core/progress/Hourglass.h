#pragma once
// The wait cursor for as long as it lives. It lies on one window alone, so that a question asked
// meanwhile keeps its arrow.

#include <QPointer>
#include <QWidget>

namespace orvand {

class Hourglass {
public:
    explicit Hourglass(QWidget& window) : window_(&window) { window.setCursor(Qt::WaitCursor); }
    ~Hourglass()
    {
        if (window_)
            window_->unsetCursor();
    }
    Q_DISABLE_COPY_MOVE(Hourglass)

private:
    QPointer<QWidget> window_;
};

} // namespace orvand
