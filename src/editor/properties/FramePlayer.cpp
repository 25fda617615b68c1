/*
 * Plays and steps through frames by moving a slider, whose valueChanged signal is the one path to
 * the document's showFrame(). The timer calls tick(), which asks CineState for the next index and
 * sets the slider, so film and hand movement share the same loading and error handling. The
 * buttons choose the direction and start or stop the timer. load() must run for each new document
 * to reset the range, the speed and the visibility.
 */
#include "editor/properties/FramePlayer.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "editor/document/EditorDocument.h"
#include "editor/properties/PanelWidgets.h"
#include "platform/Rounding.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

namespace orvand {

namespace {

constexpr DicomTag kFrameTime{0x0018, 0x1063};
constexpr double kShortestInterval = 20;
constexpr double kLongestInterval = 5000;

} // namespace

// Forwards and backwards wrap around: with last = 3, frame 3 is followed by 0, or 0 by 3. Back and
// forth gives 2, 3, 3, 2, 1, 0, 0, 1: at frame 3 the mode turns to Homewards while min(4, 3) holds
// the frame, and the next call returns 2.
int CineState::step(int frame, int last)
{
    switch (mode) {
    case Mode::Forwards:
        return frame < last ? frame + 1 : 0;
    case Mode::Backwards:
        return frame > 0 ? frame - 1 : last;
    case Mode::Outwards:
        mode = frame < last ? mode : Mode::Homewards;
        return std::min(frame + 1, last);
    case Mode::Homewards:
        mode = frame > 0 ? mode : Mode::Outwards;
        return std::max(frame - 1, 0);
    }
    return frame;
}

FramePlayer::FramePlayer(EditorDocument& document, const QWidget& editor)
    : document_(document), editor_(editor), slider_(new QSlider(Qt::Horizontal)), interval_(new QSpinBox)
{
    setObjectName("pnlSlices");
    slider_->setObjectName("SelectSlice");
    slider_->setPageStep(1);
    interval_->setObjectName("frameInterval");
    interval_->setRange(int(kShortestInterval), int(kLongestInterval));
    interval_->setSuffix(" ms");
    auto* position = new QLabel("0");

    auto* frames = new QHBoxLayout;
    frames->addWidget(new QLabel("Lager:"));
    frames->addWidget(slider_);
    frames->addWidget(position);
    QVBoxLayout* layout = compactColumn(this, 0);
    layout->addLayout(frames);
    layout->addLayout(makeButtons());

    connect(slider_, &QSlider::valueChanged, position, qOverload<int>(&QLabel::setNum));
    connect(slider_, &QSlider::valueChanged, this, &FramePlayer::showFrame);
    // The label gets the width of the highest index, so that the slider does not change its length
    // as the number gains digits.
    connect(slider_, &QSlider::rangeChanged, position, [this, position](int, int last) {
        position->setMinimumWidth(fontMetrics().horizontalAdvance(QString::number(last)));
    });
    connect(interval_, &QSpinBox::valueChanged, this, [this](int ms) { timer_.setInterval(ms); });
    connect(&timer_, &QTimer::timeout, this, &FramePlayer::tick);
}

QLayout* FramePlayer::makeButtons()
{
    auto* layout = new QHBoxLayout;
    // A button without a mode is the pause button. The others change direction from the frame now
    // shown, without rewinding.
    const auto add = [&](QToolButton* button, std::optional<CineState::Mode> mode) {
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, mode] {
            if (!mode)
                return timer_.stop();
            cine_.mode = *mode;
            timer_.start(interval_->value());
        });
    };
    add(iconButton("btPlay", "media-playback-start", "Spela upp video"), CineState::Mode::Forwards);
    add(iconButton("btPause", "media-playback-pause", "Pausa video"), std::nullopt);
    add(iconButton("playBackwards", "media-seek-backward", "Spela upp baklänges"),
        CineState::Mode::Backwards);
    add(iconButton("playBackAndForth", "media-playlist-repeat", "Spela upp fram och tillbaka"),
        CineState::Mode::Outwards);
    layout->addStretch();
    layout->addWidget(interval_);
    return layout;
}

void FramePlayer::load()
{
    timer_.stop();
    // The value goes to 0 before the range changes. If the slider stood at 7 and the new range
    // ended at 3, setting the range first would clamp it to 3 and load that frame needlessly.
    slider_->setValue(0);
    slider_->setRange(0, document_.frameCount() - 1);
    // A missing frame time counts as 0 and is raised to 20 ms; a value of 33.3 becomes 33.
    const double frameTime = firstDecimal(document_.attribute(kFrameTime)).value_or(0);
    interval_->setValue(roundHalfEven(std::clamp(frameTime, kShortestInterval, kLongestInterval)));
    setVisible(document_.frameCount() > 1);
}

void FramePlayer::showFrame(int index)
{
    const auto show = [&] { document_.showFrame(index); };
    if (guarded("Det gick inte att ladda bilden!", show, ShowMessageText))
        return;
    // The timer stops first, so that the film does not repeat the error at each tick. The slider
    // then returns to the frame that the document still holds.
    timer_.stop();
    slider_->setValue(document_.currentFrame());
}

void FramePlayer::tick()
{
    // Behind another modal dialog the timer keeps running but step() is not called, so the film
    // later goes on from the same frame and in the same direction.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!editor_.isVisible())
        timer_.stop();
    else if (!modal || modal == &editor_)
        slider_->setValue(cine_.step(slider_->value(), slider_->maximum()));
}

} // namespace orvand
