/*
 * Builds a tooltip-coloured frame with an icon, a title and a text, and shows it from its own
 * constructor. It is placed at the wanted point but kept within the screen, and closes on a click
 * or when its time is up.
 */
#include "core/prompts/BalloonHint.h"

#include "core/forms/Forms.h"
#include "core/util/Texts.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace orvand {

namespace {

QString iconName(HintIcon icon)
{
    if (icon == HintIcon::Error)
        return "dialog-error";
    return icon == HintIcon::Question ? "dialog-question" : "dialog-information";
}

QLabel* plainLabel(const QString& text)
{
    auto* label = new QLabel(withLineFeeds(text));
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::ToolTipText);
    label->setWordWrap(true);
    return label;
}

} // namespace

BalloonHint::BalloonHint(const HintPrompt& prompt) : QFrame(nullptr, Qt::ToolTip)
{
    // Closing deletes the object, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setPalette(QToolTip::palette());
    setBackgroundRole(QPalette::ToolTipBase);

    auto* icon = new QLabel;
    icon->setPixmap(themeIcon(iconName(prompt.icon)).pixmap(32));
    QLabel* title = plainLabel(prompt.title);
    title->setStyleSheet("font-weight: bold");
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1);
    layout->addWidget(plainLabel(prompt.text), 1, 1);
    // The size must be final before the position is worked out from width() and height().
    adjustSize();

    // A point outside every screen gives null; the widget's own screen is used then.
    const QScreen* there = QGuiApplication::screenAt(prompt.screenPoint);
    const QRect room = (there ? there : screen())->availableGeometry();
    // With the right edge at 1919 and a width of 300, a wanted x of 1800 becomes 1619. The left
    // and top limits are applied last, so a balloon too large for the screen still shows its upper
    // left corner.
    move(std::max(room.left(), std::min(prompt.screenPoint.x(), room.right() - width())),
         std::max(room.top(), std::min(prompt.screenPoint.y(), room.bottom() - height())));
    show();
    // The timer is tied to this object, so nothing fires if a click has closed and deleted it
    // first.
    QTimer::singleShot(prompt.hideAfterMs, this, &QWidget::close);
}

void BalloonHint::mousePressEvent(QMouseEvent*)
{
    close();
}

} // namespace orvand
