#pragma once
// "Tröskelvärde:": a slider up to 256, with a text box that shows it and sets it on Enter.

#include <QWidget>

class QSlider;

namespace orvand {

class ThresholdControl : public QWidget {
    Q_OBJECT

public:
    explicit ThresholdControl(int minimum);

    int value() const;

Q_SIGNALS:
    /// The slider has moved, or its value has been confirmed.
    void changed();

private:
    QSlider* slider_;
};

} // namespace orvand
