/*
 * Decides which patients are locked for a clinic and masks their data. Both the single check and
 * the list of hidden patients build on the condition kUnlockedHere, with viewer() supplying its
 * parameters, so they agree on when an unlock is in force. ApplyLockedPatientFilter() uses that
 * list to overwrite columns in rows already read. The last two functions change the lock state and
 * commit it themselves.
 */
#include "core/patients/PatientLock.h"

#include "core/patients/Patient.h"
#include "platform/database/Transaction.h"

namespace orvand {
namespace {

// Refers to KUNDER of the surrounding query, which must name that table without an alias and bind
// :clinic and :now. An unlock without SLUTDATUM has no end.
const QString kUnlockedHere =
    "EXISTS (SELECT 1 FROM UNLOCKEDKLINIKER U WHERE U.PATIENTNR = KUNDER.PATIENTNR AND U.KLINIKNR = :clinic "
    "AND (U.SLUTDATUM IS NULL OR U.SLUTDATUM >= :now))";

Params viewer(const LockPolicy& policy)
{
    return {{"clinic", policy.clinic}, {"now", QDateTime::currentDateTime()}};
}

// Columns that identify a patient, under the names they have in different result sets. A query
// that returns such data under another name needs an entry here, or the data stays readable.
constexpr std::pair<const char*, const char*> kMasks[] = {{"F_RNAMN", "(Låst)"},
                                                          {"EFTERNAMN", "(Låst)"},
                                                          {"NAMN", "(Låst) (Låst)"},
                                                          {"BET_NAMN", "(Låst) (Låst)"},
                                                          {"PERSONNR", "########-####"},
                                                          {"KUND", "########-####"},
                                                          {"FOREIGN_ID", "########-####"},
                                                          {"COADRESS", "(Låst)"},
                                                          {"ADRESS", "(Låst)"},
                                                          {"TEL1NOT", "########"},
                                                          {"TEL1", "########"},
                                                          {"TEL2", "########"},
                                                          {"EMAIL", "(Låst)"}};

} // namespace

PatientAccess patientAccess(Connection& db, int patient, const LockPolicy& policy)
{
    if (!policy.lockable)
        return PatientAccess::Open;
    // The row exists only for a patient marked as locked; for the others there is none, and the
    // answer is Open.
    const std::optional<Row> locked = db.row(
        "SELECT " + kUnlockedHere + " AS UNLOCKED FROM KUNDER WHERE PATIENTNR = :patient AND PATLOCKED = 'T'",
        viewer(policy) + Params{{"patient", patient}});
    if (!locked)
        return PatientAccess::Open;
    return locked->flag("UNLOCKED") ? PatientAccess::UnlockedForClinic : PatientAccess::Locked;
}

QSet<int> hiddenPatients(Connection& db, const LockPolicy& policy)
{
    // Without locking at the site the set is empty, and ApplyLockedPatientFilter() then masks
    // nothing.
    if (!policy.lockable)
        return {};
    const QList<int> hidden = db.integers(
        "SELECT PATIENTNR FROM KUNDER WHERE PATLOCKED = 'T' AND NOT " + kUnlockedHere, viewer(policy));
    return {hidden.begin(), hidden.end()};
}

QSet<int> ApplyLockedPatientFilter(Connection& db, const LockPolicy& policy, Rows& rows)
{
    const QSet<int> hidden = hiddenPatients(db, policy);
    for (Row& row : rows) {
        if (!hidden.contains(row.integer("PATIENTNR")))
            continue;
        for (const auto& [column, mask] : kMasks) {
            // Result sets differ in their columns, so only those present are overwritten.
            if (row.has(column))
                row.set(column, mask);
        }
    }
    return hidden;
}

void setPatientLocked(Connection& db, int patient, bool locked)
{
    Transaction transaction(db);
    // Done when locking too: an unlock left from an earlier lock would otherwise open the newly
    // locked patient to its clinic.
    db.remove("UNLOCKEDKLINIKER", {{"PATIENTNR", patient}});
    // No updated row means that the patient does not exist. The throw leaves before commit(), so
    // the removal above is not committed either.
    if (db.update("KUNDER", {{"PATLOCKED", locked}}, {{"PATIENTNR", patient}}) == 0)
        throw Error(noSuchPatientText(patient));
    transaction.commit();
}

void unlockPatientForClinic(Connection& db, int patient, int clinic, QDate lastDay)
{
    // Stored as the day's end: an unlock until today would otherwise have expired already.
    db.upsert("UNLOCKEDKLINIKER", {{"SLUTDATUM", lastDay.endOfDay()}},
              {{"PATIENTNR", patient}, {"KLINIKNR", clinic}});
    db.commit();
}

} // namespace orvand
