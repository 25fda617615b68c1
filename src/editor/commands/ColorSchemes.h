#pragma once
// The colours of the editor and its tool windows, and the colour behind the picture.

#include <QObject>

class QWidget;

namespace orvand {

class EditorFrame;

class ColorSchemes : public QObject {
public:
    /// Make it after the features that add widgets.
    ColorSchemes(EditorFrame& frame, QWidget& picturePanel);

private:
    void ApplyColorMap(bool dark);
    void chooseBackground();

    QWidget& editor_;
    QWidget& picturePanel_;
};

} // namespace orvand
