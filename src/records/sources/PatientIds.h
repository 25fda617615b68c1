#pragma once
// The forms in which the image sources write a patient's id.

#include <QStringList>

namespace orvand {

enum class TPatientIdType { pidMedBindestreck, pidUtanBindestreck, pidBoth };

/// Puts the hyphen into a personal number that lacks it. Any other id is somebody else's to format.
QString withHyphen(const QString& patientId);

/// The form that a source of this type stores.
QString storedPatientId(const QString& patientId, TPatientIdType type);

/// The different forms to ask such a source for; none for a blank id.
QStringList patientIdVariants(const QString& patientId, TPatientIdType type);

/// Whether an object's id is the wanted one, with or without its separators. A blank id is nobody's.
bool isSamePatient(const QString& objectId, const QString& wantedId);

} // namespace orvand
