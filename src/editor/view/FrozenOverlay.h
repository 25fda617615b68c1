#pragma once
// A drawing that is made once and then laid over a changing picture many times. Only the strips that
// hold any of it are copied.

#include <QImage>

#include <functional>
#include <vector>

class QPainter;

namespace orvand {

class FrozenOverlay {
public:
    FrozenOverlay(const QWidget& widget, const std::function<void(QPainter&)>& draw);

    void paint(QPainter& painter) const;

private:
    QImage drawing_;
    std::vector<QRect> strips_;
};

} // namespace orvand
