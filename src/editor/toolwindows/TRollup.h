#pragma once
// Rolls a floating tool window up to its caption, and down again, at a right click on the caption.

#include <QObject>

class QDockWidget;

namespace orvand {

class TRollup : public QObject {
public:
    /// The window has its title bar widget already.
    explicit TRollup(QDockWidget& owner);

    bool isRolledUp() const { return rolledUp_; }
    /// A docked window is never rolled up.
    void SetisRolledUp(bool rolledUp);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QDockWidget& owner_;
    bool rolledUp_ = false;
    QSize fullSize_;
};

} // namespace orvand
