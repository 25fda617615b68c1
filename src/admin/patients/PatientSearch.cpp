/*
 * Finds patients in KUNDER by the beginning of one column, and reads or writes the settings such a
 * search starts from. The field decides both the statement and how the typed text is split, so
 * sql() and params() must be changed together.
 */
#include "admin/patients/PatientSearch.h"

#include "core/settings/SettingDeclarations.h"

namespace orvand {
namespace {

// A stored number outside 0 to 2, say 7, falls back to the name search.
SearchField fieldOf(int stored)
{
    return stored == 1 || stored == 2 ? static_cast<SearchField>(stored) : SearchField::Name;
}

} // namespace

QString PatientSearch::sql() const
{
    const QString select =
        "SELECT EFTERNAMN, F_RNAMN, PERSONNR, TEL1, PATIENTNR, COUNT(*) OVER () AS HITS FROM KUNDER "
        "WHERE AKTIV = :aktiv AND ";
    // LIKE on a null gives null, so without COALESCE a patient without a first name would be lost
    // even when only a last name is searched.
    if (field == SearchField::Name)
        return select + beginsWith("EFTERNAMN", "text") +
               " AND COALESCE(F_RNAMN, '') LIKE :first ORDER BY EFTERNAMN, F_RNAMN NULLS FIRST LIMIT :limit";
    const QString column = field == SearchField::PersonalNumber ? "PERSONNR" : "TEL1";
    return select + beginsWith(column, "text") + " ORDER BY " + column + " LIMIT :limit";
}

Params PatientSearch::params() const
{
    // "Berg An" gives the last name prefix "Berg" and the first name pattern "An%"; "Berg" alone
    // gives "%", which matches every first name.
    const QString prefix = field == SearchField::Name             ? text.section(' ', 0, 0)
                           : field == SearchField::PersonalNumber ? text.trimmed()
                                                                  : text;
    return prefixParams("text", prefix) +
           Params{{"first", escapeLike(text.section(' ', 1)) + '%'}, {"aktiv", active}, {"limit", limit}};
}

Rows PatientSearch::run(Connection& db) const
{
    return text.trimmed().isEmpty() ? Rows() : db.rows(sql(), params());
}

SeekSettings SeekSettings::load()
{
    // The site's values replace all three of the user's at once; they are never mixed.
    if (settings::globalSearch.isOn())
        return {fieldOf(settings::globalSearchField.number()), settings::globalSearchText.text(),
                settings::globalSearchWithEnter.isOn(), true};
    return {fieldOf(settings::searchField.number()), settings::searchText.text(),
            settings::searchWithEnter.isOn()};
}

void SeekSettings::save() const
{
    settings::searchText.write(automaticText);
    settings::searchField.write(QString::number(static_cast<int>(startField)));
    settings::searchWithEnter.write(withEnter ? "1" : "0");
}

} // namespace orvand
