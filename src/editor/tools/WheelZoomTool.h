#pragma once
// The wheel zooms around the mouse: towards the user zooms in.

#include "editor/view/ViewTool.h"

namespace orvand {

class WheelZoomTool : public ViewTool {
public:
    static constexpr double kStep = 1.1;
    static constexpr double kLimit = 10; ///< never reached

    /// Where zooming out ends: on the fitted, centred picture, or just above a factor of 0.1.
    enum class Smallest { Fit, Tenth };

    WheelZoomTool(TMagnifierImage& view, Smallest smallest) : ViewTool(view), smallest_(smallest) {}

    bool wheel(const WheelStep& step) override;

private:
    Smallest smallest_;
};

} // namespace orvand
