#pragma once
// The user's last five patients, newest first, kept in the user's settings.

#include <QString>

#include <array>

namespace orvand {

struct RecentPatient {
    int number = -1; ///< -1 for an empty slot, whose name is "Ingen...".
    QString name;
};

std::array<RecentPatient, 5> recentPatients();

/// A patient who is listed already keeps the slot.
void updateLast5PatsInIniFile(int number, const QString& name);

} // namespace orvand
