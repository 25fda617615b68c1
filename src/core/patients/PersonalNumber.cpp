/*
 * Checks personal numbers and reads birth date, sex and age out of them, following the rules that
 * the caller passes in. For dates, datePart() picks out the leading digits, dateOf() orders them
 * by form and fullYearOf() supplies a missing century. For validity, CheckPersonnummer() first
 * cuts off the century and then applies the Danish or the Swedish checksum. Some functions also
 * show messages, so calling them can be visible to the user.
 */
#include "core/patients/PersonalNumber.h"

#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"

#include <QRegularExpression>

#include <array>

namespace orvand {
namespace {

using Form = PersonalNumberRules::Form;

// Accepts ASCII digits only, where QChar::isDigit() would take those of other scripts, and refuses
// an empty text.
bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= '0' && c <= '9'; });
}

/// The digits before the hyphen: six, or eight with the century.
QString datePart(const QString& number)
{
    // What follows the date must be a separator with any text, or exactly four word characters. So
    // "1212121212" gives six digits, as eight would leave only two over, while twelve digits give
    // eight.
    static const QRegularExpression shape(R"(\A([0-9]{8}|[0-9]{6})(?:[-+].*|\w{4})?\z)");
    return shape.match(number.trimmed()).captured(1);
}

// The century stands first in Swedish numbers but after day and month in Danish ones:
// "19900201-1234" becomes "900201-1234", and "01021990-1234" becomes "010290-1234".
QString withoutCentury(QString number, Form form)
{
    return datePart(number).size() == 8 ? number.remove(form == Form::Danish ? 4 : 0, 2) : number;
}

bool isValidSwedish(const QString& number)
{
    // Position 6 holds the separator and is skipped, whatever character it is.
    const QString digits = number.left(6) + number.mid(7, 4);
    if (digits.size() != 10 || !allDigits(digits))
        return false;
    const int month = digits.mid(2, 2).toInt();
    const int day = digits.mid(4, 2).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    int sum = 0;
    for (int index = 0; index < 10; ++index) {
        // Every other digit is doubled, starting with the first, and 9 is taken from a product
        // above 9, which equals adding its two digits. For 121212-1212 each of the ten terms is 2,
        // and the sum 20 is valid.
        const int product = digits[index].digitValue() * (index % 2 == 0 ? 2 : 1);
        sum += product > 9 ? product - 9 : product;
    }
    // Numbers ending in 9999 pass without a correct checksum.
    return sum % 10 == 0 || digits.endsWith("9999");
}

QDate dateOf(const QString& digits, Form form, QDate today)
{
    const bool danish = form == Form::Danish;
    const int month = (danish ? digits.mid(2, 2) : digits.right(4).left(2)).toInt();
    const int day = (danish ? digits.left(2) : digits.right(2)).toInt();
    const int year = (danish ? digits.mid(4) : digits.left(digits.size() - 4)).toInt();
    // Eight digits carry their own year. An impossible day or month gives an invalid QDate, which
    // callers test for.
    return {digits.size() == 8 ? year : fullYearOf(year, month, day, today), month, day};
}

/// Empty for a valid number.
QString danishFault(const QString& digits)
{
    // The length comes first because the loop below indexes ten characters.
    if (digits.size() != 10)
        return digits.size() < 10 ? "For få cifre, indtast præcis 10 cifre."
                                  : "For mange cifre, indtast præcis 10 cifre.";
    if (!allDigits(digits.left(6)) || !dateOf(digits.left(6), Form::Danish, QDate::currentDate()).isValid())
        return "Felaktigt datumdel " + digits.left(6);
    constexpr std::array weights{4, 3, 2, 7, 6, 5, 4, 3, 2, 1};
    int sum = 0;
    for (int index = 0; index < 10; ++index)
        sum += digits[index].digitValue() * weights[index];
    // digitValue() is -1 for a letter, so the sum alone could come out right by chance.
    // 010290-0006 gives 3 + 14 + 54 + 6 = 77, a multiple of 11, and is valid.
    return allDigits(digits) && sum % 11 == 0 ? QString() : "Kontrolnummer ikke gyldigt.";
}

bool checkDanish(QString number)
{
    if (const qsizetype hyphen = number.indexOf('-'); hyphen >= 0)
        number.remove(hyphen, 1);
    // Eleven characters are kept, one more than is valid, so that a number that is too long is
    // still reported as such.
    number = number.trimmed().left(11);
    if (number.isEmpty())
        return false;
    const QString fault = danishFault(number);
    if (!fault.isEmpty())
        ShowMessageText("CPR-nummer er ikke gyldigt!\r" + fault);
    return fault.isEmpty();
}

} // namespace

PersonalNumberRules PersonalNumberRules::load()
{
    const int form = settings::personalNumberForm.number();
    PersonalNumberRules rules;
    rules.form = form == 0   ? Form::Swedish
                 : form == 1 ? Form::Danish
                 : form == 2 ? Form::FullYear
                             : Form::Unknown;
    rules.fullYear = settings::fullYearPersonalNumbers.isOn();
    rules.check = settings::checkPersonalNumbers.isOn();
    rules.mask = settings::personalNumberMask.text();
    // A mask equal to the setting's fallback is replaced by one that suits the form; a different
    // mask is kept.
    if (rules.mask == settings::personalNumberMask.fallback)
        rules.mask =
            form == 1 ? "#[#][#][#][#][#]-[#][#][#][#]" : "#[#][#][#][#][#][#][#]-[#,&][#,&][#][#,&]";
    return rules;
}

int fullYearOf(int twoDigitYear, int month, int day, QDate today)
{
    const int year = today.year() / 100 * 100 + twoDigitYear;
    // Compared as plain numbers, so the day need not exist. With today 2024-05-10, 24-05-10 gives
    // 2024 and 24-05-11 gives 1924.
    return std::tuple(year, month, day) > std::tuple(today.year(), today.month(), today.day()) ? year - 100
                                                                                               : year;
}

bool CheckPersonnummer(const QString& number, const PersonalNumberRules& rules)
{
    if (!rules.check)
        return true;
    // Length is not judged here, since the century is gone; isAcceptablePersonalNumber() compares
    // it with rules.length().
    const QString shortForm = withoutCentury(number, rules.form);
    if (rules.form == Form::Danish)
        return checkDanish(shortForm);
    return rules.form != Form::Unknown && isValidSwedish(shortForm);
}

bool isTemporaryPersonalNumber(const QString& number)
{
    static const QRegularExpression other("[^0-9.-]");
    return number.trimmed().contains(other);
}

bool isAcceptablePersonalNumber(const QString& number, const PersonalNumberRules& rules)
{
    // The temporary numbers are sorted out first, so that the Danish check shows no message about
    // them.
    return !rules.check || isTemporaryPersonalNumber(number) ||
           (CheckPersonnummer(number, rules) && number.size() == rules.length());
}

QDate birthDateOf(const QString& number, const PersonalNumberRules& rules, QDate today)
{
    const QString digits = datePart(number);
    return digits.isEmpty() || rules.form == Form::Unknown ? QDate() : dateOf(digits, rules.form, today);
}

QString sexOf(const QString& number, const PersonalNumberRules& rules)
{
    const QString text = number.trimmed();
    if (rules.form == Form::Unknown || text.size() < 10)
        return {};
    // An odd digit means "M": the last one in a Danish number, otherwise the last but one. The
    // size test above keeps the index within the text.
    return QStringView(u"13579").contains(text[text.size() - (rules.form == Form::Danish ? 1 : 2)]) ? "M"
                                                                                                    : "K";
}

int GetPatAge(const QString& number, QDate birthDate, const PersonalNumberRules& rules, QDate today)
{
    const QDate born = birthDate.isValid() ? birthDate : birthDateOf(number, rules, today);
    if (!born.isValid()) {
        // A number of another length, such as one half typed, gives 0 without a message.
        if (number.size() == rules.length())
            ShowInformation("Det gick inte att räkna ut patientens ålder!\r\rKontrollera att personnumret är "
                            "giltigt, eller att födelsedag är ifyllt!");
        return 0;
    }
    // Born 1990-05-11 and seen on 2024-05-10, the patient is 33, as the birthday is still to come.
    const bool birthdayToCome = std::pair(today.month(), today.day()) < std::pair(born.month(), born.day());
    return today.year() - born.year() - (birthdayToCome ? 1 : 0);
}

QString GetPatientAge(const QString& number, QDate today)
{
    // The empty braces are default rules, so the number is read as Swedish whatever the site uses.
    // Unlike GetPatAge(), the result ignores whether the birthday has passed.
    const QDate born = birthDateOf(number, {}, today);
    return born.isValid() ? QString::number(today.year() - born.year()) : QString();
}

} // namespace orvand
