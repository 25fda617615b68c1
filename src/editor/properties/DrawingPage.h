#pragma once
// The page "Rita": the drawing tools, their style, the list of annotations, the stamps' size and the
// calibration.

#include <QButtonGroup>
#include <QWidget>

class QListWidget;
class QMenu;
class QSlider;

namespace orvand {

class AnnotationTools;
class EditorDocument;

class DrawingPage : public QWidget {
public:
    DrawingPage(EditorDocument& document, AnnotationTools& tools);

private:
    QWidget* makeToolGroup();
    QWidget* makeStampButton();
    QWidget* makeObjectsGroup();
    QWidget* makeStampSizeGroup();
    void loadStamps(QMenu& menu);
    void showObjects();
    void showSelection();
    void loadStampSize();
    void applyStampSize(int position);

    EditorDocument& document_;
    AnnotationTools& tools_;
    /// By DrawingTool.
    QButtonGroup toolButtons_;
    QListWidget* objects_;
    QSlider* stampSize_;
};

} // namespace orvand
