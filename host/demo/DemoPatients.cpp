/*
 * Computes each invented patient from the number alone, with no random values or stored state, so
 * the patient table and the DICOM objects can ask for the same person separately. Word lists of
 * different lengths are stepped through together, which mixes the names; changing a list or its
 * order changes the patients. addDemoPatients writes a run of them, the warning note and the
 * patient counter in one transaction.
 */
#include "host/demo/DemoPatients.h"

#include "core/site/FieldCounters.h"
#include "platform/database/Connection.h"
#include "platform/database/Transaction.h"

#include <span>

namespace orvand {

namespace {

constexpr const char* women[] = {"Karin", "Maja", "Elsa",   "Ingrid", "Åsa",  "Linnéa",
                                 "Sara",  "Ebba", "Fatima", "Astrid", "Märta"};
constexpr const char* men[] = {"Erik", "Lars", "Björn", "Oskar", "Nils", "Ali", "Göran", "Hugo", "Östen"};
constexpr const char* lastNames[] = {"Åberg",  "von Ek",    "Lindqvist", "Öhman",    "Sjöberg",   "Nyström",
                                     "Holm",   "Bergström", "Ekdahl",    "Wallin",   "Ärling",    "Sandell",
                                     "Haddad", "Forsberg",  "Dahlgren",  "Virtanen", "Zetterlund"};
constexpr const char* streets[] = {"Storgatan", "Björkvägen", "Kyrkogatan", "Ängsstigen", "Hamngatan"};
constexpr const char* towns[] = {"Uppsala", "Västerås", "Örebro", "Gävle"};

QString pick(std::span<const char* const> words, int index)
{
    return QString::fromUtf8(words[index % words.size()]);
}

// Digits are weighted 2, 1, 2 and so on from the left, a product above 9 counts as its digit sum,
// and the result is what the total lacks to a multiple of ten. 790315900 gives 5+9+0+3+2+5+9+0+0 =
// 33, hence 7. The last remainder turns 10 into 0.
int checkDigit(const QString& nineDigits)
{
    int sum = 0;
    for (int i = 0; i < nineDigits.size(); ++i) {
        const int product = nineDigits[i].digitValue() * (i % 2 == 0 ? 2 : 1);
        sum += product > 9 ? product - 9 : product;
    }
    return (10 - sum % 10) % 10;
}

} // namespace

InventedPatient inventedPatient(int number)
{
    // 7919 and the span of days have no common factor, so each round of 27011 uses every day once.
    constexpr qint64 days = 27011;
    const int index = number - 1;
    const bool male = index % 2 == 1;
    // Multiplied in 64 bits, since index * 7919 leaves the int range at about 271,000 patients.
    // Patient 1 is born 13587 days after the start, on 15 March 1979.
    const QDate born = QDate(1942, 1, 1).addDays((13587 + index * qint64(7919)) % days);
    // Even for women and odd for men, and two higher for each round of days, so a repeated birth
    // date gets another number. It stays at three digits for 50 rounds, about 1.35 million
    // patients.
    const int serial = 900 + 2 * int(index / days) + (male ? 1 : 0);
    const QString digits = born.toString("yyMMdd") + QString::number(serial);
    // Town and postcode both follow index % 4, so a town keeps its first three digits: Uppsala has
    // 750.
    return {.number = number,
            .firstName = male ? pick(men, index / 2) : pick(women, index / 2),
            .lastName = pick(lastNames, index),
            .personalNumber = digits.left(6) + '-' + digits.mid(6) + QString::number(checkDigit(digits)),
            .birthDate = born,
            .male = male,
            .address = QString("%1 %2").arg(pick(streets, index)).arg(index % 47 + 1),
            .postcode = QString("7%1 %2").arg(50 + index % 4).arg(10 + index % 80),
            .town = pick(towns, index),
            // A range that is set aside for fiction.
            .telephone = QString("070-17406%1").arg(5 + index % 95, 2, 10, QChar('0'))};
}

void addDemoPatients(Connection& db, int count)
{
    Transaction transaction(db);
    for (int number = 1; number <= count; ++number) {
        const InventedPatient patient = inventedPatient(number);
        db.insert("KUNDER", {{"PATIENTNR", number},
                             {"F_RNAMN", patient.firstName},
                             {"EFTERNAMN", patient.lastName},
                             {"PERSONNR", patient.personalNumber},
                             {"KONTROLLNR", patient.personalNumber.right(4)},
                             {"FODELSEDAG", patient.birthDate},
                             {"KON", patient.male ? "M" : "K"},
                             {"ADRESS", patient.address},
                             {"POSTNR", patient.postcode},
                             {"ORT", patient.town},
                             {"TEL1", patient.telephone},
                             {"AKTIV", true},
                             {"PATLOCKED", number == 3}});
    }
    // The note belongs to patient 2, so it is left out when fewer are stored.
    if (count >= 2)
        db.insert("CAVE", {{"PATIENTNR", 2}, {"CAVE", "Allergisk mot penicillin."}, {"ALLTID", false}});
    SetFieldCounter(db, "Kunder", "patientnr", count);
    transaction.commit();
}

} // namespace orvand
