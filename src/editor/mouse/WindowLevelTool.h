/*
 * A mouse tool whose start_ both remembers the window at the press and tells that a drag is
 * running. Release or a lost mouse empties it, after which moves are declined.
 */
#pragma once
// "Manuell VOI/LUT": dragging down raises the window's centre, dragging right widens the window.

#include "editor/view/ViewTool.h"
#include "platform/dicom/pixels/DicomFrame.h"

namespace orvand {

class EditorDocument;
class MouseEffect;

class WindowLevelTool : public ViewTool {
public:
    WindowLevelTool(TMagnifierImage& view, EditorDocument& document, const MouseEffect& effect)
        : ViewTool(view), document_(document), effect_(effect)
    {
    }

    bool mousePress(const QMouseEvent& event) override;
    bool mouseMove(const QMouseEvent& event) override;
    bool mouseRelease(const QMouseEvent&) override { return std::exchange(start_, std::nullopt).has_value(); }
    void mouseLost() override { start_.reset(); }
    bool changesOnlyThePicture() const override { return true; }

private:
    EditorDocument& document_;
    const MouseEffect& effect_;
    std::optional<VoiWindow> start_;
    QPoint pressed_;
    // The position last handled; a move event that repeats it writes nothing to the document.
    QPoint last_;
};

} // namespace orvand
