/*
 * Builds two lookup tables in the constructor, one from full numbers to patients and one from
 * numbers without century to locked patients. Later lookups read only these tables, so an id and
 * its key must pass through the same normalising helper to meet.
 */
#include "output/reports/DicomOwners.h"

#include "core/patients/Patient.h"
#include "core/util/Texts.h"

namespace orvand {
namespace {

QString plain(const QString& id)
{
    return RemoveInvalidChars(id.trimmed()).toUpper();
}

QString withoutCentury(const QString& id)
{
    // 191212121212 and 1212121212 both end as 1212121212; other lengths are kept whole.
    const QString characters = plain(id).remove('+').remove(' ');
    return characters.size() == 12 ? characters.right(10) : characters;
}

QStringList spellingsOf(const QSet<QString>& ids)
{
    QStringList spellings;
    for (const QString& id : ids) {
        const QString bare = plain(id);
        // The database compares text exactly, so 191212121212 is also asked for as 19121212-1212.
        // The max matters for ids under four characters: left() with a negative length would
        // return the whole text.
        if (!bare.isEmpty())
            spellings << id.trimmed() << bare
                      << bare.left(std::max<qsizetype>(0, bare.size() - 4)) + '-' + bare.right(4);
    }
    return spellings;
}

} // namespace

DicomOwners::DicomOwners(Connection& db, const LockPolicy& policy, const QSet<QString>& patientIds)
{
    for (const Row& row : db.rows("SELECT * FROM KUNDER WHERE PERSONNR = ANY(:ids) "
                                  "OR ((PERSONNR IS NULL OR PERSONNR = '') AND FOREIGN_ID = ANY(:ids))",
                                  {{"ids", spellingsOf(patientIds)}})) {
        const Patient patient = Patient::fromRow(row);
        patients_.insert(plain(patient.personalNumber), patient.number);
    }
    // Reads all hidden patients, not just those with a searched id, since the spellings above
    // would miss a number that differs in its century.
    for (const Row& row :
         db.rows("SELECT PATIENTNR, PERSONNR, FOREIGN_ID FROM KUNDER WHERE PATIENTNR = ANY(:hidden)",
                 {{"hidden", hiddenPatients(db, policy).values()}})) {
        for (const char* column : {"PERSONNR", "FOREIGN_ID"})
            locked_[withoutCentury(row.text(column))] = row.integer("PATIENTNR");
    }
    // A locked patient without one of the numbers leaves an empty key, which would make objects
    // without an id count as locked.
    locked_.remove(QString());
}

QList<int> DicomOwners::patientsWith(const QString& patientId) const
{
    return patients_.values(plain(patientId));
}

int DicomOwners::lockedPatientWith(const QString& patientId) const
{
    return locked_.value(withoutCentury(patientId));
}

QString birthPartOf(const QString& patientId)
{
    const QString characters = RemoveInvalidChars(patientId);
    return characters.left(characters.size() == 12 ? 8 : 6);
}

} // namespace orvand
