#pragma once
// The patient lock: a locked patient's identity and pictures are seen only at the clinics for which
// the patient is unlocked. Failures throw DatabaseError, and a caller then shows nothing.

#include "platform/database/Connection.h"

#include <QSet>

namespace orvand {

/// Who is looking.
struct LockPolicy {
    bool lockable = false; ///< The site uses patient locking.
    int clinic = 0;
};

enum class PatientAccess { Open, UnlockedForClinic, Locked };

PatientAccess patientAccess(Connection& db, int patient, const LockPolicy& policy);

/// Every patient who is locked for the clinic.
QSet<int> hiddenPatients(Connection& db, const LockPolicy& policy);

/// Masks the identifying columns (F_RNAMN, EFTERNAMN, NAMN, PERSONNR, addresses, telephones, EMAIL...)
/// in the rows of hidden patients, which stay in place and can be counted. The rows must have the
/// column PATIENTNR. Gives the hidden patients.
QSet<int> ApplyLockedPatientFilter(Connection& db, const LockPolicy& policy, Rows& rows);

/// Locks or unlocks for all clinics, drops every clinic's own unlock, and commits.
void setPatientLocked(Connection& db, int patient, bool locked);
/// Unlocks for one clinic up to and including `lastDay` (invalid: without end), and commits.
void unlockPatientForClinic(Connection& db, int patient, int clinic, QDate lastDay);

} // namespace orvand
