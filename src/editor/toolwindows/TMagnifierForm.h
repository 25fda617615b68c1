#pragma once
// The tool windows that hold a second view of the picture, and the simpler of them: the magnifier.

#include "editor/toolwindows/ToolWindow.h"

namespace orvand {

class TMagnifierImage;

class ViewToolWindow : public ToolWindow {
public:
    ViewToolWindow(Description description, QWidget* parent);

    TMagnifierImage& Image() const { return *image_; }

private:
    TMagnifierImage* image_;
};

class TMagnifierForm : public ViewToolWindow {
public:
    explicit TMagnifierForm(QWidget* parent);
};

} // namespace orvand
