#include "editor/tools/WheelZoomTool.h"

#include "editor/view/TMagnifierImage.h"

namespace orvand {

bool WheelZoomTool::wheel(const WheelStep& step)
{
    const double factor = step.towardsUser ? view().GetFactor() * kStep : view().GetFactor() / kStep;
    if (step.towardsUser) {
        if (factor < kLimit)
            view().zoomAround(factor, step.position);
    } else if (smallest_ == Smallest::Fit) {
        // As many steps out as in must end on the fit, though the arithmetic leaves a trace more.
        if (factor <= view().fitFactor() || qFuzzyCompare(factor, view().fitFactor()))
            view().fit();
        else
            view().zoomAround(factor, step.position);
    } else if (factor > 1 / kLimit) {
        view().zoomAround(factor, step.position);
    }
    return true;
}

} // namespace orvand
