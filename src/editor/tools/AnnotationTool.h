#pragma once
// The base of the tools that work on annotations. AnnotationTools runs one of them at a time.

#include "editor/view/ViewTool.h"

namespace orvand {

class AnnotationLayer;
class AnnotationTools;
class TKCBaseObjOnImg;

class AnnotationTool : public ViewTool {
public:
    AnnotationTool(TMagnifierImage& view, AnnotationTools& tools) : ViewTool(view), tools_(tools) {}

    /// The object that is being made and is not in the layer yet.
    virtual TKCBaseObjOnImg* pending() { return nullptr; }
    /// The user has chosen another tool: keep what is complete enough to keep.
    virtual void conclude() {}
    /// The Delete key. False leaves it to delete the selected object.
    virtual bool deletePart() { return false; }

protected:
    AnnotationTools& tools() const { return tools_; }
    AnnotationLayer& layer() const;

private:
    AnnotationTools& tools_;
};

} // namespace orvand
