/*
 * Ties a tool to its view; the destructor deregisters it only while the view lives.
 */
#include "editor/view/ViewTool.h"

#include "editor/view/TMagnifierImage.h"

namespace orvand {

ViewTool::ViewTool(TMagnifierImage& view) : view_(&view) {}

ViewTool::~ViewTool()
{
    if (view_)
        view_->removeTool(this);
}

TMagnifierImage& ViewTool::view() const
{
    return *view_;
}

} // namespace orvand
