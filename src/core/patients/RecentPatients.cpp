/*
 * Stores a list of five places in the settings, with one number entry and one name entry for each
 * place. An update reads the list, shifts it and writes all five places back, so nothing is held
 * in memory between calls.
 */
#include "core/patients/RecentPatients.h"

#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"

#include <algorithm>

namespace orvand {
namespace {

/// Its keys are made from the place in the list; the declaration keeps them in the user's own file.
const QString& kSection = settings::recentPatients.section;

QString key(size_t slot, const char* field)
{
    // Slots count from 0 but keys from 1, so slot 0 gives "Pat1Nr" and "Pat1Name".
    return "Pat" + QString::number(slot + 1) + field;
}

} // namespace

std::array<RecentPatient, 5> recentPatients()
{
    std::array<RecentPatient, 5> patients;
    for (size_t slot = 0; slot < patients.size(); ++slot)
        patients[slot] = {readIntSetting(kSection, key(slot, "Nr"), -1),
                          ReadSettingDef(kSection, key(slot, "Name"), "Ingen...")};
    return patients;
}

void updateLast5PatsInIniFile(int number, const QString& name)
{
    auto patients = recentPatients();
    if (std::ranges::find(patients, number, &RecentPatient::number) != patients.end())
        return;
    // The oldest place falls off: A B C D E becomes F A B C D. The shift leaves the front without
    // a valid value, so it must be filled next.
    std::shift_right(patients.begin(), patients.end(), 1);
    patients.front() = {number, name};
    for (size_t slot = 0; slot < patients.size(); ++slot) {
        WriteSetting(kSection, key(slot, "Nr"), patients[slot].number);
        WriteSetting(kSection, key(slot, "Name"), patients[slot].name);
    }
}

} // namespace orvand
