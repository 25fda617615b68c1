// Tells the windows that another workstation changed the logged-in user's row, so that they offer
// only what the user may still do. Sent where the row is read; windows connect queued, since the
// read happens inside a write that is about to be refused.
#pragma once

#include <QObject>

namespace orvand {

class UserNotices : public QObject {
    Q_OBJECT

Q_SIGNALS:
    /// Rights were taken away: what needs them is to be disabled.
    void rightsCut();
    /// The row is gone or inactive: nothing can be saved, only logging out is left.
    void removed();
};

} // namespace orvand
