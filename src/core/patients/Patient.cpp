/*
 * Reads patients from KUNDER and derives columns from a personal number. The searches all go
 * through patientsWhere(), which turns each row into a Patient with fromRow() and orders them by
 * PATIENTNR. An empty result means that nobody matched.
 */
#include "core/patients/Patient.h"

#include "core/patients/PersonalNumber.h"
#include "core/translation/Translation.h"

namespace orvand {
namespace {

// The condition becomes part of the SQL, so it must be fixed text that names :value; what the user
// typed belongs in the bound value.
QList<Patient> patientsWhere(Connection& db, const QString& condition, const QVariant& value)
{
    QList<Patient> patients;
    for (const Row& row :
         db.rows("SELECT * FROM KUNDER WHERE " + condition + " ORDER BY PATIENTNR", {{"value", value}}))
        patients << Patient::fromRow(row);
    return patients;
}

} // namespace

Patient Patient::fromRow(const Row& row)
{
    const bool foreign = row.text("PERSONNR").trimmed().isEmpty() && row.has("FOREIGN_ID");
    // PATLOCKED is looked for before it is read, so a row without that column counts as not
    // locked.
    return {.number = row.integer("PATIENTNR"),
            .firstName = row.text("F_RNAMN"),
            .lastName = row.text("EFTERNAMN"),
            .personalNumber = row.text(foreign ? "FOREIGN_ID" : "PERSONNR"),
            .birthDate = row.date("FODELSEDAG"),
            .sex = row.text("KON"),
            .photo = row.integer("PATSTATUS"),
            .active = row.flag("AKTIV"),
            .locked = row.has("PATLOCKED") && row.flag("PATLOCKED"),
            .row = row};
}

std::optional<Patient> loadPatient(Connection& db, int number)
{
    const QList<Patient> found = patientsWhere(db, "PATIENTNR = :value", number);
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

QString noSuchPatientText(int number)
{
    return TranslateText("Det finns ingen patient med patientnr ") + QString::number(number) + '!';
}

QList<Patient> patientsWithPersonalNumber(Connection& db, const QString& personalNumber)
{
    // A blank number would otherwise be compared with PERSONNR and could find patients who have
    // none.
    if (personalNumber.trimmed().isEmpty())
        return {};
    return patientsWhere(db, "PERSONNR = :value", personalNumber);
}

QList<Patient> patientsMatchingPersonalNumber(Connection& db, const QString& text)
{
    QString number = (text.contains("pnr=") ? text.mid(4) : text).trimmed();
    // A text of hyphens alone would become a pattern that fits nearly every number.
    if (QString(number).remove('-').isEmpty())
        return {};
    // The hyphen goes before the last four characters: "1212121212" becomes "121212-1212". Shorter
    // texts get it in front, so "12" becomes "-12".
    if (!number.contains('-'))
        number.insert(std::max<qsizetype>(0, number.size() - 4), '-');
    return patientsWhere(db, "PERSONNR LIKE :value", '%' + escapeLike(number) + '%');
}

Params columnsDerivedFrom(const QString& personalNumber, const PersonalNumberRules& rules)
{
    // KONTROLLNR is set in every case, and is empty for a number without a hyphen; the other two
    // are left out when unknown.
    Params columns{{"KONTROLLNR", personalNumber.section('-', 1).left(4)}};
    if (const QDate born = birthDateOf(personalNumber, rules); born.isValid())
        columns.append({"FODELSEDAG", born});
    if (const QString sex = sexOf(personalNumber, rules); !sex.isEmpty())
        columns.append({"KON", sex});
    return columns;
}

void setPatientPhoto(Connection& db, int patient, int photo)
{
    db.update("KUNDER", {{"PATSTATUS", photo}}, {{"PATIENTNR", patient}});
}

} // namespace orvand
