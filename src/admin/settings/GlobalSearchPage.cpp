#include "admin/settings/GlobalSearchPage.h"

#include "core/settings/SettingDeclarations.h"
#include "core/site/SiteSettings.h"
#include "core/widgets/RadioGroup.h"
#include "core/widgets/TCheckedGroupBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvand {

RadioGroup* searchFieldChoice()
{
    return new RadioGroup("Vid sökning av patient, sök automatiskt med",
                          {"Namn", "Personnr", "Telnr", "Regnr"}, 4);
}

QGroupBox* searchTextGroup(QLineEdit* edit)
{
    auto* group = new QGroupBox("Vid sökning av patient, fyll automatiskt i texten:");
    (new QVBoxLayout(group))->addWidget(edit);
    return group;
}

GlobalSearchPage::GlobalSearchPage(RegisterSession& session) : RegisterPage(session)
{
    const QString section = "GlobalSeekSettings";
    const auto updateEnterSwitch = [this, section](bool) {
        context().startup.searchWithEnter = GetCounterSetting(section, "UseGlobal") == 1
                                                ? GetCounterSetting(section, "UseEnter") == 1
                                                : settings::searchWithEnter.isOn();
    };
    auto* global = new TCheckedGroupBox(" Använd globala sökinställningar");
    settings().bind(global, Setting::site(section, "UseGlobal"), SettingsBinder::Off, updateEnterSwitch);
    RadioGroup* field = searchFieldChoice();
    settings().bind(field, Setting::site(section, "SeekField"), 0);
    auto* text = new QLineEdit;
    settings().bind(text, Setting::siteText("GlobalSeekSettingDefText"));

    auto* inside = new QVBoxLayout(global);
    inside->addWidget(field);
    inside->addWidget(searchTextGroup(text));
    inside->addWidget(settings().checkBox("Sökning av patient aktiveras med Enter",
                                          Setting::site(section, "UseEnter"), SettingsBinder::Off,
                                          updateEnterSwitch));
    (new QVBoxLayout(this))->addWidget(global, 0, Qt::AlignTop);
}

} // namespace orvand
