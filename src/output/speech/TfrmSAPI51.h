#pragma once
// The voice behind the suite's newer speech settings, with its list of voices, its rate and a small
// player for trying them. Texts are said one after the other. The module keeps this window hidden.

#include "platform/speech/SpeechEngine.h"

#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QSlider;

namespace orvand {

class TfrmSAPI51 : public QWidget {
public:
    /// Throws when there is no speech service.
    TfrmSAPI51();

    SpeechEngine& engine() { return engine_; }

    /// With the voice and the rate that the settings name right now.
    void say(const QString& text);

private:
    QLayout* buildRate();
    QLayout* buildPlayer();
    void loadSettings();
    void speak(const QString& text);
    void play();
    void pause();
    void stop();

    SpeechEngine engine_;
    QComboBox* cbVoices_;
    QPlainTextEdit* reText_;
    QSlider* tbRate_;
    bool BeenPaused_ = false;
};

} // namespace orvand
