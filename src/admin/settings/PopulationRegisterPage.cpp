/*
 * Lets the user switch the population register on and choose the program to run, both bound to
 * their settings as the page is built.
 */
#include "admin/settings/PopulationRegisterPage.h"

#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace orvand {

PopulationRegisterPage::PopulationRegisterPage(RegisterSession& session) : RegisterPage(session)
{
    const QString section = "Befolkningsregister";
    // The dialog starts at the present path. Its filter lets through files of every name, and only
    // the word before it is translated, so the pattern stays intact.
    const auto chooseProgram = [](const QString& current) {
        return chooseFileToOpen({.filter = TranslateText("Program") + " (*)", .start = current});
    };
    auto* group = new QGroupBox("Inställningar");
    auto* inside = new QVBoxLayout(group);
    inside->addWidget(settings().checkBox("Aktivera befolkningsregister", settings::usePopulationRegister));
    inside->addWidget(
        settings().pathGroup("Kör program:", settings::populationRegisterProgram, chooseProgram));
    (new QVBoxLayout(this))->addWidget(group, 0, Qt::AlignTop);
}

} // namespace orvand
