#pragma once
// Per-user and per-workstation settings, addressed by section and name (both case-blind). A value
// is looked for in the user's branch, the user's copy of the workstation branch and the machine-wide
// workstation branch, in that order. Settings of the whole site live in the database instead.

#include "core/settings/Registry.h"

#include <QString>

#include <array>

namespace orvand {

/// What ReadSetting gives for a value that is blank in all three places.
inline const QString missingSetting = QStringLiteral("ERROR");

/// Called when the host context is taken over. Both paths end with a backslash.
void setSettingsPaths(const QString& userRegPath, const QString& machineRegPath);

QString ReadSetting(const QString& section, const QString& name);
QString ReadSettingDef(const QString& section, const QString& name, const QString& fallback);
/// The fallback also stands in for a value that is no whole number.
int readIntSetting(const QString& section, const QString& name, int fallback);

/// Writes all three places and never throws; a refused machine-wide write leaves a note. A value that
/// names patients goes into the user's own file only, and is read only from there.
void WriteSetting(const QString& section, const QString& name, const QString& value);
void WriteSetting(const QString& section, const QString& name, int value);
void DeleteSetting(const QString& section);

/// A secret, enciphered and kept in the user's own branch only. Empty when missing or unreadable.
QString readProtectedSetting(const QString& section, const QString& name);
/// Throws when the secret cannot be protected or stored.
void writeProtectedSetting(const QString& section, const QString& name, const QString& value);

struct SettingPlace {
    RegistryRoot root;
    QString key;
};

/// The three places of a section in reading order, for callers that store binary values.
std::array<SettingPlace, 3> settingPlaces(const QString& section);

} // namespace orvand
