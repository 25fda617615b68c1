#pragma once
// Whose DICOM objects are: the patient ids in them, looked up in the patient register all at once.
// Failures throw.

#include "core/patients/PatientLock.h"

#include <QMultiHash>

namespace orvand {

class DicomOwners {
public:
    DicomOwners(Connection& db, const LockPolicy& policy, const QSet<QString>& patientIds);

    /// The patients whose whole number this is, with or without its hyphen.
    QList<int> patientsWith(const QString& patientId) const;
    /// The locked patient whom the id may stand for, or 0. To be on the safe side the century is ignored.
    int lockedPatientWith(const QString& patientId) const;

private:
    QMultiHash<QString, int> patients_;
    QHash<QString, int> locked_;
};

/// What an anonymous export shows in place of a patient id.
QString birthPartOf(const QString& patientId);

} // namespace orvand
