#pragma once
// Every change that the patient windows make. Each is refused for a read-only user, and is stored at
// once on the module's own connection, so the archive's unsaved work is neither saved nor dropped.
// Failures throw Error.

#include "core/patients/Patient.h"
#include "core/patients/WarningNote.h"

#include <functional>

namespace orvand {

struct ModuleContext;

class PatientRegister {
public:
    explicit PatientRegister(const ModuleContext& context);

    /// Another patient who has this personal number.
    std::optional<int> otherWithNumber(const QString& personalNumber, int patient) const;
    void add(int patient, const Params& columns) const;
    /// Writes only the columns that differ from `loaded`, so that others' changes to the rest stay, and
    /// refuses when another workstation has changed one of those too, or removed the patient.
    void change(const Patient& loaded, const Params& columns) const;

    void setActive(int patient, bool active) const;
    /// Switches every patient who has no journal entry after the day. Gives their count.
    int setActiveWithoutEntriesAfter(QDate day, bool active) const;
    /// The number of stored pictures and videos.
    int countPictures(int patient) const;
    /// Refuses a patient who has any.
    void remove(int patient) const;

    /// Asks the table, so a code that was changed since the log-in counts. Wrong codes are braked as
    /// wrong passwords are, and the user is told why a code is refused.
    bool checkOwnSignatureCode(const QString& code) const;
    void setLocked(int patient, bool locked) const;
    void unlockForClinic(int patient, QDate lastDay, bool withConsent) const;

    void saveWarning(int patient, const WarningNote& note, const WarningNote& loaded) const;
    void clearPhoto(int patient) const;

    struct CenturyRange {
        int century;
        int from;
        int to;
    };
    /// Puts the century of the first matching range before every number of 11 characters, wholly or
    /// not at all. `maySkip` is asked about a number that has no year; false when it declined.
    bool addCenturies(const QList<CenturyRange>& ranges, const std::function<bool(const QString&)>& maySkip,
                      const std::function<void(int done, int total)>& progress) const;

private:
    Connection& writer() const;
    void claimPersonalNumber(const Params& columns, int patient) const;

    const ModuleContext& context_;
    Connection& db_;
};

} // namespace orvand
