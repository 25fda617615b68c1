/*
 * Carries out the patient windows' changes in the database, and checks the signature code. The
 * methods that change patients get their connection from writer(), which throws for a read-only
 * user before anything is written. Changes of several steps run in a transaction that keeps
 * nothing unless commit is reached. Entries in the log are written after the change, so one that
 * fails leaves no trace of having been made.
 */
#include "admin/patients/PatientRegister.h"

#include "core/audit/AuditLog.h"
#include "core/context/ModuleContext.h"
#include "core/context/WriteRight.h"
#include "core/credentials/Credential.h"
#include "core/credentials/WrongTries.h"
#include "core/db/ChangedRow.h"
#include "core/patients/PatientLock.h"
#include "core/translation/Translation.h"
#include "platform/database/Transaction.h"

namespace orvand {
namespace {

constexpr int kCenturyBatch = 1000;

// No value means that the number is not among the columns to write, which is not the same as an
// empty number.
std::optional<QString> personalNumberIn(const Params& columns)
{
    const auto found = std::ranges::find(columns, "PERSONNR", &Param::name);
    return found == columns.end() ? std::nullopt : std::optional(found->value.toString());
}

void updatePatient(Connection& db, int patient, const Params& columns)
{
    // No row hit means that the patient is gone; without this test the change would be lost in
    // silence.
    if (db.update("KUNDER", columns, {{"PATIENTNR", patient}}) == 0)
        throw Error(noSuchPatientText(patient));
}

} // namespace

PatientRegister::PatientRegister(const ModuleContext& context) : context_(context), db_(context.ownConnection)
{
}

Connection& PatientRegister::writer() const
{
    requireWriteRight(context_);
    return db_;
}

std::optional<int> PatientRegister::otherWithNumber(const QString& personalNumber, int patient) const
{
    for (const Patient& other : patientsWithPersonalNumber(db_, personalNumber)) {
        // The patient's own row is passed over, or a card saved with its number unchanged would
        // count as its own duplicate.
        if (other.number != patient)
            return other.number;
    }
    return {};
}

/// Two workstations may enter the same number at once, and the table has no key that forbids it.
void PatientRegister::claimPersonalNumber(const Params& columns, int patient) const
{
    const std::optional<QString> number = personalNumberIn(columns);
    if (!number)
        return;
    // The lock lasts until the transaction ends, so the caller must have begun one. A second
    // workstation with the same number waits here and then finds the row that the first has
    // stored. Upper case gives "ab" and "AB" the same lock; different numbers with the same hash
    // merely wait for each other.
    db_.execute("SELECT pg_advisory_xact_lock(2, hashtext(:number))", {{"number", number->toUpper()}});
    if (otherWithNumber(*number, patient))
        throw Error(TranslateText("Det finns redan en patient med personnumret ") + *number + '!');
}

void PatientRegister::add(int patient, const Params& columns) const
{
    Transaction transaction(writer());
    claimPersonalNumber(columns, patient);
    if (loadPatient(db_, patient))
        throw Error(TranslateText("En patient med detta patientnr finns redan!"));
    db_.insert("KUNDER", columns + Params{{"PATIENTNR", patient}});
    transaction.commit();
    WriteLog("Sparar", "Ny pat", patient);
}

void PatientRegister::change(const Patient& loaded, const Params& columns) const
{
    const ChangedRow row("KUNDER", {{"PATIENTNR", loaded.number}}, loaded.row);
    Transaction transaction(writer());
    // Only a changed number is claimed, so a duplicate that is already stored does not block a new
    // address.
    claimPersonalNumber(row.changes(columns), loaded.number);
    const Params changed = row.store(db_, columns);
    transaction.commit();

    const QString oldNumber = loaded.row.text("PERSONNR");
    // Filling in a number that was empty makes no entry here; replacing A by B is logged as "A>B".
    if (const auto number = personalNumberIn(changed); number && !oldNumber.trimmed().isEmpty())
        WriteHiddenLog("CHANGE PNR", oldNumber + '>' + *number, loaded.number);
    WriteLog("Sparar", "Redigerat pat", loaded.number);
}

void PatientRegister::setActive(int patient, bool active) const
{
    updatePatient(writer(), patient, {{"AKTIV", active}});
}

int PatientRegister::setActiveWithoutEntriesAfter(QDate day, bool active) const
{
    // Used once for each journal table. An entry on the day itself is not after it, so such a
    // patient is still switched.
    const QString noEntry =
        " AND NOT EXISTS (SELECT 1 FROM %1 J WHERE J.PATIENTNR = KUNDER.PATIENTNR AND J.DATUM > :datum)";
    // Only rows in the opposite state are touched, so the count given back is of patients who were
    // really switched, not of all who match the day.
    return writer().execute("UPDATE KUNDER SET AKTIV = :aktiv WHERE AKTIV = :before" +
                                noEntry.arg("PATDAGANT") + noEntry.arg("KONSULTDAGANT"),
                            {{"aktiv", active}, {"before", !active}, {"datum", day}});
}

int PatientRegister::countPictures(int patient) const
{
    // One picture may have several rows in PATBILDER: rows with LOPNR 7, 7 and 8 count as two
    // pictures.
    return db_.integer("SELECT (SELECT COUNT(DISTINCT LOPNR) FROM PATBILDER WHERE PATIENTNR = :patient) + "
                       "(SELECT COUNT(*) FROM PATVIDEOS WHERE PATIENTNR = :patient)",
                       {{"patient", patient}});
}

void PatientRegister::remove(int patient) const
{
    Transaction transaction(writer());
    db_.remove("KUNDER", {{"PATIENTNR", patient}});
    // The count is taken after the delete but before the commit. If anything is found, the throw
    // skips the commit and the patient stays.
    if (countPictures(patient) > 0)
        throw Error(TranslateText("Det går inte att radera patienten!"));
    transaction.commit();
}

bool PatientRegister::checkOwnSignatureCode(const QString& code) const
{
    return checkSecretWithBrake(
        db_, SecretCheck::PatientLock, context_.user.LoginUserName, "Felaktig signaturkod!", [&] {
            // Several users may have the same SIGN, so the row of the logged-in name is sorted
            // first. PostgreSQL puts nulls first in descending order, and NULLS LAST keeps a row
            // without USNAME from getting ahead.
            return Credential::matches(code, db_.text("SELECT SIGNKOD FROM USERS WHERE SIGN = :sign "
                                                      "ORDER BY USNAME = :login DESC NULLS LAST",
                                                      {{"sign", context_.user.currentUser},
                                                       {"login", context_.user.LoginUserName}}));
        });
}

void PatientRegister::setLocked(int patient, bool locked) const
{
    setPatientLocked(writer(), patient, locked);
    WriteLog(locked ? "LOCKPATIENT" : "UNLOCKPATIENT",
             locked ? "Låst patient för alla" : "Låst upp patient för alla", patient);
}

void PatientRegister::unlockForClinic(int patient, QDate lastDay, bool withConsent) const
{
    // A refused unlock throws here, before either log entry, so the log does not tell of an unlock
    // that was never stored.
    unlockPatientForClinic(writer(), patient, context_.user.CurrentKlinikNr, lastDay);
    WriteLog("UNLOCKPATIENT", "Låst upp för klinik " + context_.user.CurrentKlinikname, patient);
    WriteLog("UNLOCKPATIENT", withConsent ? "Pat godkänt upplåsning: " : "Pat omedveten om upplåsning",
             patient);
}

void PatientRegister::saveWarning(int patient, const WarningNote& note, const WarningNote& loaded) const
{
    saveWarningNote(writer(), patient, note, loaded);
}

void PatientRegister::clearPhoto(int patient) const
{
    setPatientPhoto(writer(), patient, 0);
}

bool PatientRegister::addCenturies(const QList<CenturyRange>& ranges,
                                   const std::function<bool(const QString&)>& maySkip,
                                   const std::function<void(int, int)>& progress) const
{
    // All questions come first, so that no row is locked while the user thinks.
    QList<int> patients;
    QStringList centuries;
    // Goes through writer() although it only reads, so that a read-only user is refused before the
    // first question rather than after the last.
    for (const Row& row : writer().rows(
             "SELECT PATIENTNR, PERSONNR FROM KUNDER WHERE length(PERSONNR) = 11 ORDER BY PERSONNR")) {
        bool isNumber = false;
        const int year = row.text("PERSONNR").left(2).toInt(&isNumber);
        // Declining ends the work before the transaction begins, with nothing written. Accepting
        // leaves this one number as it is and goes on.
        if (!isNumber && !maySkip(row.text("PERSONNR")))
            return false;
        // With the ranges 30 to 99 for century 19 and 0 to 29 for 20, year 45 gets 19 and year 12
        // gets 20. Where ranges overlap the first wins, and a year in none is left alone.
        const auto range = std::ranges::find_if(
            ranges, [&](const CenturyRange& each) { return each.from <= year && year <= each.to; });
        // A failed toInt gives year 0, which a range starting at 0 would match, hence the test of
        // isNumber.
        if (isNumber && range != ranges.end()) {
            patients << row.integer("PATIENTNR");
            centuries << QString::number(range->century);
        }
    }

    Transaction transaction(db_);
    const int total = patients.size();
    for (int first = 0; first < total; first += kCenturyBatch) {
        // unnest pairs the two lists by position, so they must be filled and cut alike. The length
        // is tested again because a number may have changed during the questions; one that has got
        // its century is 13 characters long and is not given another.
        db_.execute("UPDATE KUNDER SET PERSONNR = N.CENTURY || PERSONNR "
                    "FROM unnest(:patients, :centuries) AS N (NR, CENTURY) "
                    "WHERE PATIENTNR = N.NR AND length(PERSONNR) = 11",
                    {{"patients", patients.mid(first, kCenturyBatch)},
                     {"centuries", centuries.mid(first, kCenturyBatch)}});
        // For 2500 patients this reports 1000, 2000 and 2500. The batches share one transaction,
        // so a throw from here also undoes the earlier ones.
        progress(std::min(total, first + kCenturyBatch), total);
    }
    transaction.commit();
    return true;
}

} // namespace orvand
