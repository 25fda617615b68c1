#pragma once
// The editor's main view on its background, with every mouse tool, kept in step with the document.

#include "editor/mouse/LensTool.h"
#include "editor/mouse/RotateTool.h"
#include "editor/mouse/TSelectionBevel.h"
#include "editor/mouse/WindowLevelTool.h"
#include "editor/tools/AnnotationTools.h"
#include "editor/tools/LinkedViews.h"
#include "editor/tools/PanTool.h"
#include "editor/view/TMagnifierImage.h"

namespace orvand {

/// Behind pictures, in every colour scheme: the eye adapts to the X-ray, not to what surrounds it.
inline constexpr QColor kPictureSurround(0x15, 0x17, 0x1a);

void setBackgroundColor(QWidget& panel, const QColor& color);

class EditorViews : public QWidget {
public:
    explicit EditorViews(EditorDocument& document);

    /// Ends a lens or a rotation, as the release of any key does.
    void endPassingEffect();

    TMagnifierImage view{this};
    MouseEffect effect;
    AnnotationTools annotations;
    TSelectionBevel SelectionFrame;
    LensTool lens{view, effect};
    LinkedViews linked{view};

private:
    RotateTool rotate_;
    WindowLevelTool windowLevel_;
    PanTool pan_{view, PanTool::Active::WhenZoomed};
};

} // namespace orvand
