#pragma once
// The voice behind the suite's older speech settings, with a pitch in hertz and a speed in words a
// minute. A new text cuts off the one before it.

#include "platform/speech/SpeechEngine.h"

namespace orvand {

/// Making one throws when there is no speech service.
class Tvoiceform {
public:
    SpeechEngine& engine() { return engine_; }

    /// The text that is being said is not begun again.
    void say(const QString& text);

private:
    SpeechEngine engine_;
    QString sayingString_;
};

} // namespace orvand
