#pragma once
// The system register's page for the voice that reads categories aloud. The suite's settings know
// two kinds of engine, each with its own voice and speed; here both choose among the same voices.

#include "admin/register/RegisterPage.h"
#include "core/settings/Setting.h"

namespace orvand {

class SpeechPage : public RegisterPage {
public:
    explicit SpeechPage(RegisterSession& session);

    /// Goes by the settings alone: asking for the voices starts the speech service, which takes seconds.
    static bool isOffered(const RegisterSession& session);

private:
    QComboBox* voiceChoice(const Setting& setting, QString& copy);
    QAbstractSlider* slider(const Setting& setting);
    QWidget* buildFirstEngine();
    QWidget* buildSecondEngine();
    QWidget* buildTest();
};

} // namespace orvand
