#pragma once
// A group box with a tick box in its caption, for optional settings and report conditions. What is
// inside is enabled only while it is ticked, as it is from the start.

#include <QGroupBox>

namespace orvand {

class TCheckedGroupBox : public QGroupBox {
public:
    explicit TCheckedGroupBox(const QString& caption, QWidget* parent = nullptr) : QGroupBox(caption, parent)
    {
        setCheckable(true);
    }
};

} // namespace orvand
