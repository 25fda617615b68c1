/*
 * Creates up to two voices according to the settings and passes text to one of them. They are made
 * together, once, by setUp(), either in the constructor when a warning may be due or at the first
 * question or utterance. A voice that is switched off or fails to start stays null, and the other
 * methods choose by that.
 */
#include "output/speech/Speech.h"

#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "output/speech/SpokenText.h"
#include "output/speech/TfrmSAPI51.h"
#include "output/speech/Tvoiceform.h"
#include "platform/Error.h"

namespace orvand {
namespace {

// Holds references to the settings, so each question reads their current value rather than a copy
// from start-up.
struct VoiceKind {
    const Setting& use;
    const Setting& warn;
    const char* advice;

    bool isUsed() const { return use.isOn(); }
    bool warns() const { return isUsed() && warn.isOn(); }
};

const VoiceKind kSapi4{settings::firstEngineInUse, settings::firstEngineWarns,
                       "Kontrollera att Microsoft Text-To-Speech Engine 4.0 är installerad korrekt!"};
const VoiceKind kSapi51{settings::secondEngineInUse, settings::secondEngineWarns,
                        "Kontrollera att Microsoft Text-To-Speech Engine SAPI 5.1 är installerad korrekt!"};

/// The values of TTSType.
enum { Sapi4Chosen = 0, Sapi51Chosen = 1 };

template <typename Voice>
std::unique_ptr<Voice> makeVoice(const VoiceKind& kind)
{
    try {
        return kind.isUsed() ? std::make_unique<Voice>() : nullptr;
    } catch (const Error&) {
        const QString question = "Det gick inte att initiera Text-To-Speech funktionen!\r" +
                                 QString(kind.advice) +
                                 "\r\rText-To-Speech funktionen är bortkopplad!\r\r"
                                 "Vill du se detta meddelande igen?";
        // With warnings off the question is not asked at all. Any answer but Yes switches the
        // warning off for later starts.
        if (kind.warns() && AskYesNo(question) != Answer::Yes)
            kind.warn.write("0");
        return nullptr;
    }
}

} // namespace

Speech::Speech()
{
    // Starting the service takes a moment, which can wait when nobody is to be told how it went.
    if (kSapi4.warns() || kSapi51.warns())
        setUp();
}

// Defined here because the header only declares the voice classes, and unique_ptr needs them
// complete to delete them.
Speech::~Speech() = default;

void Speech::setUp()
{
    // The flag is set before the voices are made, so a failed start is not tried again.
    if (std::exchange(isSetUp_, true))
        return;
    sapi4_ = makeVoice<Tvoiceform>(kSapi4);
    sapi51_ = makeVoice<TfrmSAPI51>(kSapi51);
}

bool Speech::SAPI4Available()
{
    setUp();
    return sapi4_ != nullptr;
}

bool Speech::SAPI51Available()
{
    setUp();
    return sapi51_ != nullptr;
}

QStringList Speech::voices()
{
    if (SAPI4Available())
        return sapi4_->engine().voices();
    // SAPI4Available() has already run setUp(), so the pointer can be tested directly.
    return sapi51_ ? sapi51_->engine().voices() : QStringList();
}

void Speech::say(const QString& text)
{
    const bool both = SAPI4Available() && SAPI51Available();
    const int chosen = settings::speechEngine.number();
    // The chosen engine matters only when both voices exist; a single voice speaks whatever the
    // setting says.
    if (sapi4_ && (!both || chosen == Sapi4Chosen))
        sapi4_->say(spokenText(text));
    else if (sapi51_ && (!both || chosen == Sapi51Chosen))
        sapi51_->say(spokenText(text));
}

} // namespace orvand
