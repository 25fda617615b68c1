#pragma once
// The printed page on the screen, white on black and as large as the work area allows.

#include "imaging/pages/PicturePage.h"

#include <QDialog>

namespace orvand {

class TfotoPreview : public QDialog {
public:
    /// `inches` is the size of the part of the paper that is printed on.
    TfotoPreview(PicturePage page, QSizeF inches, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PicturePage page_;
    QSizeF inches_;
    QImage bitmap_;
};

} // namespace orvand
