#pragma once
// Keeps the desktop's screen saver away for as long as it lives, where the desktop offers that.

#include <QtGlobal>

#include <optional>

namespace orvand {

class ScreenSaverPause {
public:
    ScreenSaverPause();
    ~ScreenSaverPause();
    Q_DISABLE_COPY_MOVE(ScreenSaverPause)

private:
    std::optional<uint> cookie_;
};

} // namespace orvand
