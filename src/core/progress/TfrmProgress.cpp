/*
 * Builds a small frame that can be shown and painted while the caller keeps the UI thread busy.
 * present() sets the texts, sizes and places the window and paints it at once. A timer refreshes
 * the elapsed time between calls whenever the event loop runs.
 */
#include "core/progress/TfrmProgress.h"

#include "core/forms/Forms.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "core/util/Texts.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace orvand {

namespace {

QLabel* centredLabel(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    // Texts are shown literally, even if they contain something that looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmProgress::TfrmProgress()
    : QFrame(nullptr, Qt::ToolTip), captionLabel_(centredLabel("captionLabel")),
      statusLabel_(centredLabel("statusLabel"))
{
    setObjectName("progressWindow");
    setFrameShape(QFrame::Box);
    // The fixed width decides how the texts wrap, and present() works out the height from it.
    setFixedWidth(fontMetrics().averageCharWidth() * 56);
    captionLabel_->setStyleSheet("font-weight: bold");
    auto* bar = new QProgressBar;
    // An empty range makes the bar show activity without a percentage.
    bar->setRange(0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captionLabel_);
    layout->addWidget(statusLabel_, 1);
    layout->addWidget(bar);
    InitializeForm(this);

    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &TfrmProgress::showCaption);
    clock->start(200);
    // Time counts from construction, so new texts in the same window don't restart it.
    elapsed_.start();
}

void TfrmProgress::present(const QString& caption, const QString& status)
{
    caption_ = caption.isEmpty() ? TranslateText("Status") : caption;
    showCaption();
    statusLabel_->setText(status.isEmpty() ? TranslateText("Systemet arbetar, detta kan ta flera minuter...")
                                           : withLineFeeds(status));
    // Grows with a long status but is at least seven text lines high.
    resize(width(), std::max(heightForWidth(width()), fontMetrics().height() * 7));
    if (!isVisible()) {
        const QWidget* active = QApplication::activeWindow();
        // The window is placed when it appears and not moved by later texts. On a free area of
        // 1920 x 1080, a window of 400 x 140 gets its corner at 760, 470.
        move((active ? active->screen() : screen())->availableGeometry().center() - rect().center());
        show();
        // No window manager handles this kind of window, so it is on screen already. Saying so lets
        // it paint without the event loop, which would let other work in halfway through the caller's.
        setAttribute(Qt::WA_Mapped);
    }
    // Lays out the new texts and paints them now; both would otherwise wait for the event loop.
    layout()->activate();
    repaint();
}

void TfrmProgress::showCaption()
{
    const double seconds = elapsed_.elapsed() / 1000.0;
    setWindowTitle(caption_);
    // The time is left out during the first second; after 2500 ms the caption ends with 2.5
    // seconds, to one decimal.
    captionLabel_->setText(seconds < 1 ? caption_ : caption_ + " - " + formatDecimal(seconds, 1) + 's');
}

} // namespace orvand
