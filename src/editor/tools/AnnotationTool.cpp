/*
 * Defined here because the header only forward-declares AnnotationTools.
 */
#include "editor/tools/AnnotationTool.h"

#include "editor/tools/AnnotationTools.h"

namespace orvand {

AnnotationLayer& AnnotationTool::layer() const
{
    return tools_.layer();
}

} // namespace orvand
