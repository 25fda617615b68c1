/*
 * Says one text at a time, with the voice, pitch and speed that the settings hold at each call.
 */
#include "output/speech/Tvoiceform.h"

#include "core/settings/SettingDeclarations.h"
#include "core/settings/SpeechRanges.h"

namespace orvand {
namespace {

int percentOf(const Setting& setting, SpeechRange range)
{
    return range.percent(setting.number());
}

} // namespace

void Tvoiceform::say(const QString& text)
{
    // The last text counts as a repeat only while the engine is still speaking; afterwards it can
    // be said again.
    if (text == sayingString_ && engine_.isSpeaking())
        return;
    if (engine_.isSpeaking())
        engine_.stop();
    engine_.speak(text, {.voice = settings::firstEngineVoice.text(),
                         .pitch = percentOf(settings::firstEnginePitch, kSapi4Pitch),
                         .rate = percentOf(settings::firstEngineSpeed, kSapi4Speed)});
    sayingString_ = text;
}

} // namespace orvand
