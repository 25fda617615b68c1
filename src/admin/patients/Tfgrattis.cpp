/*
 * Paints a birthday cake in code and shows it in a dialog under a greeting with the patient's
 * name, with a beep each time the dialog is shown.
 */
#include "admin/patients/Tfgrattis.h"

#include "admin/patients/DialogParts.h"
#include "core/forms/Forms.h"
#include "core/translation/Translation.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace orvand {
namespace {

// The drawing uses a fixed area of 300 by 190 logical units. At a pixel ratio of 2 the pixmap has
// 600 by 380 pixels, and setDevicePixelRatio() lets the same coordinates fill it sharply.
QPixmap birthdayCake(qreal pixelRatio)
{
    QPixmap picture(QSize(300, 190) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Rounding is a percentage: 0 gives square corners and 100 an ellipse. Later shapes cover
    // earlier ones, so the order of the calls matters.
    const auto shape = [&](QRgb colour, const QRectF& box, qreal rounding) {
        painter.setBrush(QColor(colour));
        painter.drawRoundedRect(box, rounding, rounding, Qt::RelativeSize);
    };
    shape(0xc8d0d8, {20, 158, 260, 26}, 100);
    shape(0x8a5a3c, {50, 90, 200, 82}, 15);
    shape(0xfff3dc, {50, 135, 200, 9}, 0);
    shape(0xf4a6c0, {47, 82, 206, 26}, 25);
    // Eight drips start at x = 47, 73 and so on to 229. The last ends at 253, level with the icing
    // above.
    for (int x = 47; x < 250; x += 26)
        shape(0xf4a6c0, {qreal(x), 94, 24, 26}, 100);
    for (int x = 76; x < 230; x += 35) {
        shape(0x5aa9e6, {qreal(x), 42, 8, 44}, 10);
        shape(0xffb020, {x - 2.0, 18, 12, 22}, 100);
    }
    return picture;
}

} // namespace

Tfgrattis::Tfgrattis(const QString& patientName, QWidget* parent) : QDialog(parent)
{
    auto* group = new QGroupBox;
    auto* picture = new QLabel;
    picture->setPixmap(birthdayCake(devicePixelRatioF()));
    picture->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(group))->addWidget(picture);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    addButton(layout, "okButton", "OK", [this] { accept(); })->setDefault(true);
    InitializeForm(this);

    QString greeting = TranslateText("Idag är det ") + patientName + ' ' + TranslateText("födelsedag") + '!';
    setWindowTitle(greeting);
    // A group box takes a single & as a shortcut mark, so it is doubled. replace() changes
    // greeting itself, so the window title has to be set first.
    group->setTitle(greeting.replace('&', "&&"));
}

void Tfgrattis::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QApplication::beep();
}

} // namespace orvand
