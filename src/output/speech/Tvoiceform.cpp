#include "output/speech/Tvoiceform.h"

#include "core/settings/Settings.h"
#include "core/settings/SpeechRanges.h"

namespace orvand {
namespace {

int percentOf(const QString& setting, SpeechRange range)
{
    return range.percent(readIntSetting("Text2Speech", setting, range.normal));
}

} // namespace

void Tvoiceform::say(const QString& text)
{
    if (text == sayingString_ && engine_.isSpeaking())
        return;
    if (engine_.isSpeaking())
        engine_.stop();
    engine_.speak(text, {.voice = ReadSetting("Text2Speech", "Voice"),
                         .pitch = percentOf("Pitch", kSapi4Pitch),
                         .rate = percentOf("Speed", kSapi4Speed)});
    sayingString_ = text;
}

} // namespace orvand
