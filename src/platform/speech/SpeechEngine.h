#pragma once
// A connection to the desktop's speech service, speech-dispatcher. It speaks Swedish unless a voice of
// another language is chosen. No call waits for the speech to end.

#include <QStringList>

#include <memory>

namespace orvand {

struct VoiceSettings {
    /// One of voices(); any other name gives the service's own voice.
    QString voice{};
    /// Both from -100 to 100, with 0 as the voice's normal.
    int pitch = 0;
    int rate = 0;

    bool operator==(const VoiceSettings&) const = default;
};

class SpeechEngine {
public:
    /// Throws Error when there is no service, or one that cannot speak.
    SpeechEngine();
    ~SpeechEngine();

    const QStringList& voices() const { return voices_; }

    /// After what is being said. A service that has been restarted is connected to again; when that
    /// fails the text is dropped.
    void speak(const QString& text, const VoiceSettings& settings);
    /// Until the last text has been said or stopped.
    bool isSpeaking() const;
    /// Also drops the texts that wait.
    void stop();
    void pause();
    void resume();

private:
    struct Link;

    bool send(const QString& text, const VoiceSettings& settings);

    std::unique_ptr<Link> link_;
    QStringList voices_;
};

} // namespace orvand
