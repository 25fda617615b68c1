#pragma once
// The font, line width and colours of the page "Rita". They follow the selected annotation and restyle it.

#include <QButtonGroup>
#include <QWidget>

class QComboBox;
class QSpinBox;

namespace orvand {

class AnnotationTools;
class ColorGrid;

class StyleControls : public QWidget {
public:
    explicit StyleControls(AnnotationTools& tools);

private:
    QWidget* makeFontGroup();
    QWidget* makeLineGroup();
    void showEvent(QShowEvent* event) override;
    void UpdateEditControls();
    void takeFont();
    void takeLineWidth();

    AnnotationTools& tools_;
    QComboBox* fonts_;
    QComboBox* sizes_;
    /// By width; the free width has an id of its own.
    QButtonGroup widths_;
    QSpinBox* freeWidth_;
    ColorGrid* colors_;
};

} // namespace orvand
