/*
 * Checks how texts are prepared for speech and which of them reach a speech service that the tests
 * can stop and start. The fixture's service records each utterance as voice, pitch, rate and text
 * joined by bars, and the tests compare those records after changing settings, moving a slider or
 * taking the service away.
 */
#include "output/speech/Speech.h"
#include "core/settings/Settings.h"
#include "output/speech/SpokenText.h"
#include "output/speech/TfrmSAPI51.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"
#include "support/core/Widgets.h"
#include "support/platform/SpeechService.h"

#include <QPlainTextEdit>
#include <QSlider>

#include <gtest/gtest.h>

namespace orvand {
namespace {

TEST(SpokenText, ReadsPersonalNumbersInPairsAndHyphensAsBlanks)
{
    // In these cases digits are split into pairs only after the word Patient, where the hyphen
    // becomes a comma and the century 19 is read as 1900. Elsewhere a number stays whole and its
    // hyphen becomes a blank: 121212-0000 gives 121212 0000.
    const std::pair<QString, QString> cases[] = {
        {"Patient 19121212-1212", "Patient 1900 12 12 12, 12 12"},
        {"Patient 051203-0417, nästa-gång", "Patient 05 12 03, 04 17, nästa gång"},
        {"Bitewing höger-vänster", "Bitewing höger vänster"},
        {"Apikal 18-16", "Apikal 18 16"},
        {"121212-0000", "121212 0000"},
        {"a-b 121212-1212", "a b 121212 1212"},
        {"!'#¤%&Namn&%¤#'!", "Namn"}};
    for (const auto& [text, spoken] : cases)
        EXPECT_EQ(spokenText(text), spoken);
}

class SpeechTest : public SiteTest {
protected:
    static void set(const QString& name, const QString& value) { WriteSetting("Text2Speech", name, value); }

    ScriptedPrompts prompts;
    SpeechService service;
};

TEST_F(SpeechTest, EachSetOfSettingsHasItsOwnVoiceAndTheChosenOneSpeaks)
{
    for (const auto& [name, value] : {std::pair{"UseSAPI4", "1"},
                                      {"UseSAPI5", "1"},
                                      {"Voice", "nils"},
                                      {"Pitch", "150"},
                                      {"Speed", "100"},
                                      {"VoiceSAPI5.1", "alva"},
                                      {"SpeedSAPI5.1", "3"}})
        set(name, value);
    Speech speech;
    EXPECT_EQ(speech.voices(), (QStringList{"alva", "nils"}));

    speech.say("Bitewing höger-vänster");
    // Waits until the first text has been spoken, so that the changes of type below cannot affect
    // it.
    service.said(1);
    set("TTSType", "2");
    // Type 2 is silent: this text is missing from the three records below. The same Speech object
    // obeys each change, so the type is looked up when it speaks.
    speech.say("Tyst");
    set("TTSType", "1");
    speech.say("Ett");
    speech.say("Två");
    // Pitch 150 and speed 100 arrive as 50 and -50 for the first set, while speed 3 of the other
    // set arrives as 30. Ett is followed by Två without being lost.
    EXPECT_EQ(service.said(3),
              (QStringList{"nils|50|-50|Bitewing höger vänster", "alva|0|30|Ett", "alva|0|30|Två"}));
}

TEST_F(SpeechTest, TheOlderVoiceIsCutOffByANewTextButNotByTheSame)
{
    set("UseSAPI4", "1");
    Speech speech;
    speech.say("En lång text");
    service.said(1);
    // The same text again adds no record, so the list below holds two entries and not three.
    speech.say("En lång text");
    speech.say("Nästa");
    EXPECT_EQ(service.said(2), (QStringList{"nils|0|0|En lång text", "nils|0|0|Nästa"}));
}

TEST_F(SpeechTest, MovingTheRateStopsThePlayer)
{
    TfrmSAPI51 window;
    child<QPlainTextEdit>(window, "reText").setPlainText("En lång text");
    click(window, "btnPlay");
    service.said(1);
    // The slider counts in tens of the service's rate: -10 is recorded as -100.
    child<QSlider>(window, "tbRate").setValue(-10);
    child<QPlainTextEdit>(window, "reText").setPlainText("Sakta");
    click(window, "btnPlay");
    EXPECT_EQ(service.said(2).last(), "nils|0|-100|Sakta");
}

TEST_F(SpeechTest, SurvivesTheServiceAndFindsItAgain)
{
    set("UseSAPI5", "1");
    Speech speech;
    service.stop();
    speech.say("Förlorad");
    service.start();
    speech.say("Tillbaka");
    // The text said while the service was away is dropped, not kept for later, so the first record
    // is the one after the restart.
    EXPECT_EQ(service.said(1), QStringList{"nils|0|0|Tillbaka"});
}

TEST_F(SpeechTest, WithoutAServiceItWarnsUntilDeclinedAndIsSilent)
{
    service.stop();
    set("UseSAPI5", "1");
    // Each turn makes a new Speech. Yes leaves the warning on, so the second turn asks again; No
    // stores 0 in ShowErrorMsg2, and the Speech after the loop adds no third prompt.
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        prompts.answer(answer);
        EXPECT_FALSE(Speech().SAPI51Available());
    }
    EXPECT_EQ(ReadSetting("Text2Speech", "ShowErrorMsg2"), "0");
    Speech().say("Tyst");
    EXPECT_EQ(prompts.texts().size(), 2);
    EXPECT_TRUE(prompts.shown("SAPI 5.1 är installerad korrekt!"));
}

} // namespace
} // namespace orvand
