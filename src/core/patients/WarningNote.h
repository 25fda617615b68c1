#pragma once
// A patient's warning note (CAVE), and when it must be shown unasked.

#include "platform/database/Connection.h"

namespace orvand {

struct WarningNote {
    QString text;
    QDate showFrom;
    bool always = false;

    bool isDue(QDate today) const { return always || (showFrom.isValid() && showFrom <= today); }
    bool operator==(const WarningNote&) const = default;
};

/// An empty note for a patient who has none.
WarningNote loadWarningNote(Connection& db, int patient);
/// Writes what differs from `loaded`, the note as it was read, and commits. Throws ChangedElsewhere, with
/// nothing written, when another workstation has changed the same meanwhile.
void saveWarningNote(Connection& db, int patient, const WarningNote& note, const WarningNote& loaded);

} // namespace orvand
