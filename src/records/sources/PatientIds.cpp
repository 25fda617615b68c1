#include "records/sources/PatientIds.h"

#include "core/util/Texts.h"

#include <QRegularExpression>

namespace orvand {

QString withHyphen(const QString& patientId)
{
    // Swedish numbers, where a co-ordination number adds 60 to the day, then Danish ones.
    static const QString month = "(0[1-9]|1[0-2])";
    static const QString day = "(0[1-9]|[12]\\d|3[01])";
    static const QRegularExpression personalNumber("^((18|19|20)?\\d\\d" + month + "(" + day +
                                                   "|6[1-9]|[78]\\d|9[01])|" + day + month +
                                                   "\\d\\d)\\d{4}$");
    return patientId.contains(personalNumber) ? patientId.chopped(4) + '-' + patientId.right(4) : patientId;
}

QString storedPatientId(const QString& patientId, TPatientIdType type)
{
    return type == TPatientIdType::pidMedBindestreck ? withHyphen(patientId.trimmed())
                                                     : RemoveInvalidChars(patientId).trimmed();
}

QStringList patientIdVariants(const QString& patientId, TPatientIdType type)
{
    // The stored form is always among them, or a stored picture could not be found again.
    QStringList variants{storedPatientId(patientId, type)};
    if (type != TPatientIdType::pidUtanBindestreck)
        variants.prepend(patientId.trimmed());
    variants.removeDuplicates();
    variants.removeAll(QString());
    return variants;
}

bool isSamePatient(const QString& objectId, const QString& wantedId)
{
    const QString id = objectId.trimmed();
    return !id.isEmpty() && (id == wantedId.trimmed() || id == RemoveInvalidChars(wantedId.trimmed()));
}

} // namespace orvand
