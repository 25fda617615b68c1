#pragma once
// Single values under backslash-separated keys, kept in two INI files: the user's, below
// XDG_CONFIG_HOME, and the machine's, below the first of XDG_CONFIG_DIRS. Any thread may call these.

#include <QByteArray>
#include <QString>

namespace orvand {

enum class RegistryRoot { CurrentUser, LocalMachine };

QString registryFile(RegistryRoot root);

/// Empty when the key or value is missing. No name means the key's default value.
QString ReadRegistryString(RegistryRoot root, const QString& key, const QString& name = {});
bool WriteRegistryString(RegistryRoot root, const QString& key, const QString& name, const QString& value);

QByteArray ReadRegistryBinary(RegistryRoot root, const QString& key, const QString& name);
bool WriteRegistryBinary(RegistryRoot root, const QString& key, const QString& name, const QByteArray& value);

/// False when the sub-key is missing or has sub-keys of its own.
bool DeleteRegistryKey(RegistryRoot root, const QString& parentKey, const QString& subKey);

/// Why the latest failed write failed.
QString lastRegistryError();

} // namespace orvand
