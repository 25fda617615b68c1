#pragma once
// The slider of the adjustment dialogs: horizontal, with ticks.

#include <QSlider>

namespace orvand {

class TExtTrackBar : public QSlider {
public:
    TExtTrackBar(const QString& name, int minimum, int maximum, int tickInterval) : QSlider(Qt::Horizontal)
    {
        setObjectName(name);
        setRange(minimum, maximum);
        setTickInterval(tickInterval);
        setTickPosition(QSlider::TicksBelow);
        setMinimumWidth(200);
    }
};

} // namespace orvand
