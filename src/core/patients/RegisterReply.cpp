/*
 * Splits a reply into fields once, in the constructor, and turns them by position into column
 * values for a patient or a caregiver. Both column builders start with the hyphenated number and
 * let addFields() match a run of fields to a run of column names. Field 6 can mark the person as
 * deceased, which sets AKTIV to false in both.
 */
#include "core/patients/RegisterReply.h"

#include "core/patients/Patient.h"
#include "core/translation/Translation.h"
#include "core/util/Flags.h"
#include "platform/Error.h"

#include <QRegularExpression>

namespace orvand {

namespace {

constexpr QChar separator = u'¤';
/// Says that the fields from the tenth on follow.
constexpr QChar extensionMark = u'€';

} // namespace

QString hyphenatedNumber(const QString& personalNumber)
{
    // "200001011234" becomes "20000101-1234"; a text of four characters or fewer stays as it is.
    QString number = personalNumber.trimmed();
    return number.contains('-') || number.size() <= 4 ? number : number.insert(number.size() - 4, '-');
}

bool isWholePersonalNumber(const QString& personalNumber)
{
    static const QRegularExpression whole(R"(\A([0-9]{2})?[0-9]{6}-[0-9A-Za-z]{4}\z)");
    return whole.match(personalNumber).hasMatch();
}

RegisterReply::RegisterReply(const QString& text) : extended_(text.contains(extensionMark))
{
    QString plain = text;
    // The mark may stand anywhere in the text. It is taken out so that it doesn't end up in a
    // column value.
    if (extended_)
        plain.remove(plain.indexOf(extensionMark), 1);
    fields_ = plain.split(separator);
}

std::optional<QString> RegisterReply::GetSeparatedField(int index) const
{
    return index < fields_.size() ? std::optional(fields_[index].trimmed()) : std::nullopt;
}

QString RegisterReply::personalNumber() const
{
    // Splitting gives at least one field even for an empty text, so first() has something to
    // return.
    return hyphenatedNumber(fields_.first());
}

void RegisterReply::requireWholeNumber() const
{
    if (!isWholePersonalNumber(personalNumber()))
        throw Error(TranslateText("Personnumret är inte fullständigt."));
}

bool RegisterReply::isDeceased() const
{
    return GetSeparatedField(6).value_or(QString()).toUpper() == "AVLIDEN";
}

void RegisterReply::addFields(Params& columns, int firstIndex, std::initializer_list<const char*> names) const
{
    // Fields are read in step with the names. The first one missing ends the run, since those
    // after it must be missing too.
    int index = firstIndex;
    for (const QString name : names) {
        auto value = GetSeparatedField(index++);
        if (!value)
            return;
        // "12345" becomes "123 45".
        if (name == "POSTNR" && value->size() == 5)
            value->insert(3, ' ');
        columns.append({name, *value});
    }
}

Params RegisterReply::patientColumns(Target target, const QString& storedFirstName,
                                     const PersonalNumberRules& rules) const
{
    const QString number = personalNumber();
    Params columns = Params{{"PERSONNR", number}} + columnsDerivedFrom(number, rules);
    // With "Anna" stored and "Anna Maria" in field 1, F_RNAMN is left out and the stored name
    // survives.
    const QString usedName = storedFirstName.trimmed();
    if (usedName.isEmpty() || !fields_.value(1).contains(usedName, Qt::CaseInsensitive))
        addFields(columns, 1, {"F_RNAMN"});
    addFields(columns, 2, {"EFTERNAMN", "ADRESS", "COADRESS", "POSTNR", "ORT", "TEL3NOT"});

    std::optional<bool> active;
    if (extended_) {
        addFields(columns, 9,
                  {"TEL1", "TEL1NOT", "TEL2", "BTEXT", "MALSMAN2", "EMAIL", "COTEL", "TEL3", "TELMALSMAN2",
                   "TEL2NOT"});
        // For a patient row, field 19 is the birth date, 20 the title and 21 the active flag. For
        // a card, the title is field 19 and the flag 20.
        const int title = target == Target::PatientRow ? 20 : 19;
        addFields(columns, title, {"TITEL"});
        active = parseFlag(fields_.value(title + 1));
        const QDate born = QDate::fromString(fields_.value(19).trimmed(), Qt::ISODate);
        // The sender's date is used when the number itself yields no birth date.
        if (target == Target::PatientRow && born.isValid() && !birthDateOf(number, rules).isValid())
            columns.append({"FODELSEDAG", born});
    }
    // Must follow the reading of the flag, so that a death overrides an active flag in the same
    // reply.
    if (isDeceased())
        active = false;
    if (active)
        columns.append({"AKTIV", *active});
    return columns;
}

Params RegisterReply::caregiverColumns() const
{
    Params columns{{"PERSONNR", personalNumber()}};
    // When field 2 exists, field 1 does too, so it is dereferenced without a test.
    if (const auto lastName = GetSeparatedField(2))
        columns.append({"VARDGIVARE", *GetSeparatedField(1) + ' ' + *lastName});
    addFields(columns, 3, {"ADRESS", "ADRESS2", "POSTNR", "ORT"});
    if (isDeceased())
        columns.append({"AKTIV", false});
    return columns;
}

} // namespace orvand
