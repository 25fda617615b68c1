#include "core/settings/Settings.h"

#include "core/settings/SettingDeclarations.h"
#include "core/util/Formats.h"
#include "platform/Error.h"
#include "platform/secrets/Secrets.h"

#include <QMutex>

#include <algorithm>

namespace orvand {

namespace {

const QString base = QStringLiteral("SOFTWARE\\Ulvenor\\");

QMutex mutex;
QString userPath = "Orvand\\User\\";
QString machinePath = "Orvand\\";

/// Values that name patients (the recently opened ones, and the folders last chosen, which are often
/// named after a patient) are declared as the user's. Each stays in the user's own file (0600), whoever
/// runs the program: the machine-wide file is readable by every user, and root may write it.
std::vector<Setting> personalSettings()
{
    std::vector<Setting> personal;
    std::ranges::copy_if(declaredSettings(), std::back_inserter(personal),
                         [](const Setting& setting) { return setting.store == Setting::Store::User; });
    return personal;
}

bool isPersonal(const QString& section, const QString& name)
{
    static const std::vector<Setting> personal = personalSettings();
    return std::ranges::any_of(personal, [&](const Setting& entry) {
        return section.compare(entry.section, Qt::CaseInsensitive) == 0 &&
               (entry.key.isEmpty() || name.compare(entry.key, Qt::CaseInsensitive) == 0);
    });
}

bool isBlank(const QString& value)
{
    return std::ranges::all_of(value, [](QChar c) { return c <= ' '; });
}

/// An earlier version wrote personal values into the machine-wide file as well. The first personal
/// write removes all of them from that file, also those that are never written again, such as an old
/// entry of the recent patients that is still in the list. Once for each file.
void removeMachineWidePersonalValues()
{
    static QString removedFrom;
    QString machineKey;
    {
        const QMutexLocker lock(&mutex);
        const QString file = registryFile(RegistryRoot::LocalMachine) + '|' + machinePath;
        if (removedFrom == file)
            return;
        removedFrom = file;
        machineKey = base + machinePath;
    }
    for (const Setting& entry : personalSettings()) {
        if (entry.key.isEmpty()) {
            DeleteRegistryKey(RegistryRoot::LocalMachine, machineKey, entry.section);
        } else if (const QString key = machineKey + entry.section;
                   !ReadRegistryString(RegistryRoot::LocalMachine, key, entry.key).isEmpty()) {
            // Blank is as good as absent.
            WriteRegistryString(RegistryRoot::LocalMachine, key, entry.key, {});
        }
    }
}

} // namespace

void setSettingsPaths(const QString& userRegPath, const QString& machineRegPath)
{
    const QMutexLocker lock(&mutex);
    userPath = userRegPath;
    machinePath = machineRegPath;
}

std::array<SettingPlace, 3> settingPlaces(const QString& section)
{
    const QMutexLocker lock(&mutex);
    return {{{RegistryRoot::CurrentUser, base + userPath + section},
             {RegistryRoot::CurrentUser, base + machinePath + section},
             {RegistryRoot::LocalMachine, base + machinePath + section}}};
}

QString ReadSetting(const QString& section, const QString& name)
{
    return ReadSettingDef(section, name, missingSetting);
}

QString ReadSettingDef(const QString& section, const QString& name, const QString& fallback)
{
    const bool ownFileOnly = isPersonal(section, name);
    for (const SettingPlace& place : settingPlaces(section)) {
        if (ownFileOnly && place.root == RegistryRoot::LocalMachine)
            continue;
        if (const QString value = ReadRegistryString(place.root, place.key, name); !isBlank(value))
            return value;
    }
    return fallback;
}

int readIntSetting(const QString& section, const QString& name, int fallback)
{
    return parseInt(ReadSetting(section, name).trimmed()).value_or(fallback);
}

void WriteSetting(const QString& section, const QString& name, const QString& value)
{
    const auto write = [&](const SettingPlace& to) {
        return WriteRegistryString(to.root, to.key, name, value);
    };
    const auto [user, workstation, machineWide] = settingPlaces(section);
    write(user);
    const bool keptForThisUser = write(workstation);
    if (isPersonal(section, name)) {
        removeMachineWidePersonalValues();
        // Another program of an earlier version may have written it there since.
        if (!ReadRegistryString(machineWide.root, machineWide.key, name).isEmpty())
            WriteRegistryString(machineWide.root, machineWide.key, name, {});
        return;
    }
    if (!write(machineWide) && keptForThisUser) {
        WriteRegistryString(RegistryRoot::CurrentUser, base + "ERROR_WRITING_TO_LOCAL_MACHINE", "ErrorMsg",
                            lastRegistryError());
    }
}

void WriteSetting(const QString& section, const QString& name, int value)
{
    WriteSetting(section, name, QString::number(value));
}

void DeleteSetting(const QString& section)
{
    for (const SettingPlace& branch : settingPlaces({}))
        DeleteRegistryKey(branch.root, branch.key, section);
}

QString readProtectedSetting(const QString& section, const QString& name)
{
    const SettingPlace user = settingPlaces(section).front();
    const QString stored = ReadRegistryString(user.root, user.key, name);
    // One that is protected but cannot be read any more is as good as missing, never its cipher text.
    const bool isPlain = !isProtectedSecret(stored);
    const QString value = isPlain ? stored : unprotectSecret(stored).value_or(QString());
    if (isPlain && !value.isEmpty()) {
        // An administrator typed it into the file. It stays usable even if it cannot be protected.
        try {
            writeProtectedSetting(section, name, value);
        } catch (const Error&) {
        }
    }
    return value;
}

void writeProtectedSetting(const QString& section, const QString& name, const QString& value)
{
    const SettingPlace user = settingPlaces(section).front();
    if (!WriteRegistryString(user.root, user.key, name, value.isEmpty() ? value : protectSecret(value)))
        throw Error(lastRegistryError());
}

} // namespace orvand
