/*
 * Draws the page into a bitmap with the paper's proportions and shows it at the top centre of a
 * black window. The constructor fits the window to the screen, and paintEvent redraws the bitmap
 * when the size in device pixels changes.
 */
#include "output/printing/TfotoPreview.h"

#include "core/forms/Forms.h"
#include "core/log/EventLog.h"
#include "platform/Error.h"

#include <QPainter>
#include <QScreen>

namespace orvand {

namespace {
constexpr QMargins kWindowFrame{4, 32, 4, 8};
}

TfotoPreview::TfotoPreview(PicturePage page, QSizeF inches, QWidget* parent)
    : QDialog(parent), page_(std::move(page)), inches_(inches)
{
    setObjectName("fotoPreview");
    setWindowTitle("Foto förhandsvisning");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    const QRect room = screen()->availableGeometry().marginsRemoved(kWindowFrame);
    // Only the proportions count: 8 by 10 inches in a room of 1000 by 800 gives 640 by 800.
    const QSize size = inches_.scaled(room.size(), Qt::KeepAspectRatio).toSize();
    setGeometry(QRect({room.center().x() - size.width() / 2, room.top()}, size));
    InitializeForm(this);
}

void TfotoPreview::paintEvent(QPaintEvent*)
{
    const QSizeF shown = inches_.scaled(size(), Qt::KeepAspectRatio);
    const QSize pixels = (shown * devicePixelRatio()).toSize();
    if (bitmap_.size() != pixels && !pixels.isEmpty()) {
        bitmap_ = QImage(pixels, QImage::Format_RGB32);
        bitmap_.fill(Qt::black);
        try {
            QPainter painter(&bitmap_);
            page_.paint(painter, {pixels, pixels.width() / inches_.width(), Qt::black, Qt::white});
        } catch (const std::exception& error) {
            // The bitmap keeps its size, so a failing page is not tried again at each repaint.
            logFailure("TfotoPreview", 0, errorText(error));
        }
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(
        QRectF(QPointF(int(width() - shown.width()) / 2, 0), QSizeF(pixels) / devicePixelRatio()), bitmap_);
}

} // namespace orvand
