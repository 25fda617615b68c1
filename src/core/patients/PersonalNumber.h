#pragma once
// Personal identity numbers in their Swedish and Danish forms: validity, birth date, sex and age.

#include <QDate>
#include <QString>

namespace orvand {

/// How the site writes its personal numbers.
struct PersonalNumberRules {
    enum class Form { Swedish, Danish, FullYear, Unknown };

    Form form = Form::Swedish;
    bool fullYear = false; ///< Stored with the century: 13 characters in place of 11.
    bool check = true;
    QString mask; ///< The picture mask of the entry fields.

    /// From the site's settings.
    static PersonalNumberRules load();
    int length() const { return fullYear || form == Form::FullYear ? 13 : 11; }
};

/// The one century rule: the latest year with these two last digits that puts the day no later than `today`.
int fullYearOf(int twoDigitYear, int month, int day, QDate today = QDate::currentDate());

/// Takes the number with or without its century. Tells the user what is wrong with a Danish number.
bool CheckPersonnummer(const QString& number, const PersonalNumberRules& rules);
/// A number with anything but digits, dots and hyphens is a temporary one, which is never checked.
bool isTemporaryPersonalNumber(const QString& number);
/// What a card accepts: a temporary number, or a valid one of the site's length.
bool isAcceptablePersonalNumber(const QString& number, const PersonalNumberRules& rules);

/// Invalid when the number holds no date.
QDate birthDateOf(const QString& number, const PersonalNumberRules& rules,
                  QDate today = QDate::currentDate());
/// "M" or "K"; empty for a form that does not tell.
QString sexOf(const QString& number, const PersonalNumberRules& rules);

/// Whole years, from `birthDate` or, when that is invalid, from the number. A number of full length
/// that holds no date is reported to the user and gives 0.
int GetPatAge(const QString& number, QDate birthDate, const PersonalNumberRules& rules,
              QDate today = QDate::currentDate());
/// This year less the year of birth of a Swedish number; empty when the number has none.
QString GetPatientAge(const QString& number, QDate today = QDate::currentDate());

} // namespace orvand
