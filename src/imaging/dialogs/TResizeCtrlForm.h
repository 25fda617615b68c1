#pragma once
// "Ändra storlek": a new size in pixels or percent, and the kernel that scales the picture to it.

#include "imaging/dialogs/AdjustmentDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orvand {

class TResizeCtrlForm : public AdjustmentDialog {
public:
    explicit TResizeCtrlForm(const QImage& source, QWidget* parent = nullptr);

    QTransform movement(QSize result) const override;

protected:
    QImage transform(const QImage& picture, const TEffectProgress& progress) const override;
    void checkInput() const override;

private:
    enum Side { Across, Down };

    struct Dimension {
        int original;
        int pixels;
        QLineEdit* pixelsEdit;
        QLineEdit* percentEdit;
        int percent = 100;
    };

    QLayout* newControls();
    void onTyped(QLineEdit* edit, const QString& pattern, const std::function<void(const QString&)>& take);
    void setPixels(Side side, int pixels, bool keepRatio);
    void setPercent(Side side, int percent);
    /// Leaves the field that is being typed in as it is.
    void ShowValues(const QLineEdit* typedIn);

    std::array<Dimension, 2> sides_;
    double ratio_;
    QLineEdit* ratioEdit_;
    QCheckBox* lockRatio_;
    QCheckBox* synchronous_;
    QComboBox* kernel_;
};

} // namespace orvand
