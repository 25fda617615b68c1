#pragma once
// "Rotera bilden": rotation by any whole angle about a chosen centre, previewed on a reduced copy.

#include "imaging/dialogs/AdjustmentDialog.h"

#include <QColor>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace orvand {

class TRotCtrlForm : public AdjustmentDialog {
public:
    explicit TRotCtrlForm(const QImage& source, QWidget* parent = nullptr);

    QTransform movement(QSize result) const override;

protected:
    QImage transform(const QImage& picture, const TEffectProgress& progress) const override;
    void checkInput() const override;
    void drawPreview() override;

private:
    QLayout* newControls();
    QPoint centre() const;

    QImage reduced_;
    QColor fill_ = Qt::black;
    QSpinBox* degrees_;
    QCheckBox* enlarge_;
    QLineEdit* centreX_;
    QLineEdit* centreY_;
    PictureView* preview_;
};

} // namespace orvand
