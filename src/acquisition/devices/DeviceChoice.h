#pragma once
// The window in which the user picks one scanner or camera, or one of its pictures or formats.

#include <QStringList>

#include <optional>

namespace orvand {

/// The index of the chosen name. With no names the user is told that there is no device.
std::optional<int> chooseDevice(const QStringList& names);
std::optional<int> chooseFromList(const QString& title, const QStringList& names, int current = 0);

} // namespace orvand
