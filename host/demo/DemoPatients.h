// Invented patients. The same number always gives the same person, with a valid personal number.
#pragma once

#include <QDate>
#include <QString>

namespace orvand {

class Connection;

struct InventedPatient {
    int number = 0;
    QString firstName;
    QString lastName;
    QString personalNumber; ///< YYMMDD-NNNN; unique among the first million.
    QDate birthDate;
    bool male = false;
    QString address;
    QString postcode;
    QString town;
    QString telephone;
};

/// Patient 1 is Karin Åberg, patient 2 Erik von Ek.
/// The demonstration opens on her: her archive is full.
constexpr int kDemoPatient = 1;
constexpr int kDemoPatientCount = 60;

InventedPatient inventedPatient(int number);

/// Stores the patients 1 to `count`. Patient 2 has a warning note and patient 3 is locked.
void addDemoPatients(Connection& db, int count = kDemoPatientCount);

} // namespace orvand
