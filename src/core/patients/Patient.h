#pragma once
// A patient as read from KUNDER, and the ways to find one. Failures throw DatabaseError.

#include "platform/database/Connection.h"

namespace orvand {

struct PersonalNumberRules;

struct Patient {
    int number = 0;
    QString firstName;
    QString lastName;
    /// PERSONNR, or the foreign id of a patient who has none.
    QString personalNumber;
    QDate birthDate;
    QString sex;
    /// PATSTATUS: above 0 a picture's number, below 0 a DICOM picture's, 0 for no photo.
    int photo = 0;
    bool active = true;
    bool locked = false;
    /// Every column.
    Row row;

    static Patient fromRow(const Row& row);
    QString name() const { return firstName + ' ' + lastName; }
    QString getPatientData() const { return name() + ' ' + personalNumber; }
};

std::optional<Patient> loadPatient(Connection& db, int number);
/// Translated.
QString noSuchPatientText(int number);

/// The patients whose personal number is exactly this one.
QList<Patient> patientsWithPersonalNumber(Connection& db, const QString& personalNumber);

/// The patients whose personal number contains a text from another program, which may begin with
/// "pnr=" and lack its hyphen. Wildcards mean nothing, and an empty text finds nobody.
QList<Patient> patientsMatchingPersonalNumber(Connection& db, const QString& text);

/// KONTROLLNR, and FODELSEDAG and KON as far as the number tells them.
Params columnsDerivedFrom(const QString& personalNumber, const PersonalNumberRules& rules);

/// Writes PATSTATUS, and leaves the commit to the caller.
void setPatientPhoto(Connection& db, int patient, int photo);

} // namespace orvand
