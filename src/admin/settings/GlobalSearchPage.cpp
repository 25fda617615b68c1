/*
 * Offers one checkable group of patient-search settings for the whole site, and two helpers that
 * build the same controls for the personal settings page. The fields are bound in the constructor,
 * and two of them also run updateEnterSwitch, which keeps the session's Enter switch in step.
 */
#include "admin/settings/GlobalSearchPage.h"

#include "core/settings/SettingDeclarations.h"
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
    // Ignores the passed state, since the result depends on three settings: with global search on,
    // the global Enter switch decides, even if the personal one is the opposite; with it off, the
    // personal one decides again.
    const auto updateEnterSwitch = [this](bool) {
        context().startup.searchWithEnter = settings::globalSearch.isOn()
                                                ? settings::globalSearchWithEnter.isOn()
                                                : settings::searchWithEnter.isOn();
    };
    auto* global = new TCheckedGroupBox(" Använd globala sökinställningar");
    settings().bind(global, settings::globalSearch, updateEnterSwitch);
    RadioGroup* field = searchFieldChoice();
    settings().bind(field, settings::globalSearchField);
    auto* text = new QLineEdit;
    settings().bind(text, settings::globalSearchText);

    auto* inside = new QVBoxLayout(global);
    inside->addWidget(field);
    inside->addWidget(searchTextGroup(text));
    inside->addWidget(settings().checkBox("Sökning av patient aktiveras med Enter",
                                          settings::globalSearchWithEnter, updateEnterSwitch));
    (new QVBoxLayout(this))->addWidget(global, 0, Qt::AlignTop);
}

} // namespace orvand
