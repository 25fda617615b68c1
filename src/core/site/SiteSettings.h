#pragma once
// Settings that hold for every workstation of the site, and the counters that hand out row keys.
// They use the module's own connection, so they are stored at once whatever becomes of the user's
// unsaved work. Names are matched without regard to case. Nothing here throws, except drawNumber.

#include <QString>

#include <optional>

namespace orvand {

class Connection;

/// The connection that the functions below use; null when it goes away.
void setSiteConnection(Connection* connection);

/// -1 when the setting is missing or cannot be read.
int GetCounterSetting(const QString& section, const QString& key);
/// False after a failure, which has been shown.
/// With `shown`, refuses where another workstation has stored a third value since the window showed it.
bool SetCounterSetting(const QString& section, const QString& key, int value, std::optional<int> shown = {});

QString GetTableSetting(const QString& key, const QString& fallback = {});
bool SetTableSetting(const QString& key, const QString& value, const std::optional<QString>& shown = {});

/// The next number, which no other workstation gets; empty after three failed attempts.
std::optional<int> increaseCounterField(const QString& table, const QString& column);
/// The same, but throws Error when no number can be had.
int drawNumber(const QString& table, const QString& column);

} // namespace orvand
