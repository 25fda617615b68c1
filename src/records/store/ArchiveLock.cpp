#include "records/store/ArchiveLock.h"

#include "platform/database/Connection.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace orvand {

namespace {

/// Tells these locks from any other advisory lock in the database.
constexpr int kLockClass = 0x4F525642;

/// Longer than the connection's own time-out: several workstations may be queuing with large files.
constexpr std::chrono::seconds kPatience{90};

} // namespace

ArchiveLock::ArchiveLock(Connection& db, QList<int> patients) : db_(db)
{
    // A fixed order rules out a deadlock between two opposite moves.
    std::ranges::sort(patients);
    patients.erase(std::unique(patients.begin(), patients.end()), patients.end());
    try {
        for (const int patient : patients)
            acquire(patient);
    } catch (...) {
        release();
        throw;
    }
}

ArchiveLock::~ArchiveLock()
{
    release();
}

void ArchiveLock::acquire(int patient)
{
    for (const QDeadlineTimer deadline(kPatience);;) {
        try {
            db_.rows("SELECT 1 FROM pg_advisory_lock(CAST(:class AS INT), CAST(:patient AS INT))",
                     {{"class", kLockClass}, {"patient", patient}});
            held_.append(patient);
            return;
        } catch (const DatabaseError& error) {
            if (!error.isLockTimeout() || deadline.hasExpired())
                throw;
        }
    }
}

void ArchiveLock::release()
{
    try {
        for (const int patient : std::as_const(held_)) {
            db_.rows("SELECT pg_advisory_unlock(CAST(:class AS INT), CAST(:patient AS INT))",
                     {{"class", kLockClass}, {"patient", patient}});
        }
    } catch (const DatabaseError&) {
        // A lost connection holds no locks.
    }
}

} // namespace orvand
