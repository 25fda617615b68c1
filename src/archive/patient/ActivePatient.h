#pragma once
// The patient whose archive is open, as read when it was opened.

#include <QDate>
#include <QString>

namespace orvand {

struct ActivePatient {
    int patientNr = 0;
    /// The foreign id when the patient has no personal number.
    QString personNr;
    QString firstName;
    QString lastName;
    QDate birthDate;
    int age = 0;
    /// Locked by the patient, but unlocked for this clinic.
    bool locked = false;

    QString name() const { return firstName + ' ' + lastName; }
    /// The patient's part of a window caption: name, number and age.
    QString caption() const;
};

} // namespace orvand
