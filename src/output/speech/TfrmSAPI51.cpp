/*
 * Speaks a text through one engine, either for a caller by say or from the window's own text box
 * by the play button. Both routes end in speak, which takes the voice and the rate from the
 * widgets, so say first loads these from the settings. A flag that pause sets decides whether the
 * next play resumes or begins the text box's text.
 */
#include "output/speech/TfrmSAPI51.h"

#include "core/forms/Forms.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/SpeechRanges.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QToolButton>

namespace orvand {

TfrmSAPI51::TfrmSAPI51()
    : cbVoices_(new QComboBox), reText_(new QPlainTextEdit), tbRate_(new QSlider(Qt::Horizontal))
{
    setObjectName("frmSAPI51");
    setWindowTitle("SAPI 5.1");
    cbVoices_->setObjectName("cbVoices");
    reText_->setObjectName("reText");
    auto* rateLabel = new QLabel("R&ate:");
    rateLabel->setBuddy(tbRate_);

    auto* layout = new QFormLayout(this);
    layout->addRow("&Speech engines", cbVoices_);
    layout->addRow("Text att säga:", reText_);
    layout->addRow(rateLabel, buildRate());
    layout->addRow(buildPlayer());
    InitializeForm(this);

    // The list has to be filled first, because loadSettings looks the stored voice up in it.
    cbVoices_->addItems(engine_.voices());
    loadSettings();
}

QLayout* TfrmSAPI51::buildRate()
{
    auto* lblRate = new QLabel("0");
    lblRate->setObjectName("lblRate");
    tbRate_->setObjectName("tbRate");
    tbRate_->setRange(kSapi51Rate.least, kSapi51Rate.most);
    // The engine is given a rate only when a text begins, so a change stops the running one.
    // Setting the slider to the value it already has emits nothing, so say with an unchanged rate
    // cuts nothing off.
    connect(tbRate_, &QSlider::valueChanged, this, [this, lblRate](int rate) {
        stop();
        lblRate->setNum(rate);
    });
    auto* row = new QHBoxLayout;
    for (QWidget* part : QWidgetList{new QLabel("-10"), tbRate_, new QLabel("10"), lblRate})
        row->addWidget(part);
    return row;
}

QLayout* TfrmSAPI51::buildPlayer()
{
    auto* row = new QHBoxLayout;
    const auto add = [&](const char* name, const char* icon, void (TfrmSAPI51::*command)()) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setIcon(themeIcon(icon));
        connect(button, &QToolButton::clicked, this, command);
        row->addWidget(button);
    };
    add("btnPlay", "media-playback-start", &TfrmSAPI51::play);
    add("btnPause", "media-playback-pause", &TfrmSAPI51::pause);
    add("btnStop", "media-playback-stop", &TfrmSAPI51::stop);
    row->addStretch();
    return row;
}

void TfrmSAPI51::loadSettings()
{
    // A voice that is not in the list gives index -1, which leaves nothing selected and passes an
    // empty voice name to the engine.
    cbVoices_->setCurrentIndex(cbVoices_->findText(settings::secondEngineVoice.text()));
    tbRate_->setValue(settings::secondEngineRate.number());
}

void TfrmSAPI51::say(const QString& text)
{
    loadSettings();
    speak(text);
}

void TfrmSAPI51::speak(const QString& text)
{
    engine_.speak(text, {.voice = cbVoices_->currentText(), .rate = kSapi51Rate.percent(tbRate_->value())});
}

void TfrmSAPI51::play()
{
    // Reading the flag also clears it, so one pause is answered by one resume.
    if (std::exchange(BeenPaused_, false))
        engine_.resume();
    else
        speak(reText_->toPlainText());
}

void TfrmSAPI51::pause()
{
    // A second press while paused leaves the engine alone.
    if (!std::exchange(BeenPaused_, true))
        engine_.pause();
}

void TfrmSAPI51::stop()
{
    if (engine_.isSpeaking())
        engine_.stop();
}

} // namespace orvand
