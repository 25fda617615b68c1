/*
 * Checks the rules about patients: personal numbers, birth dates and ages, the list of recent
 * patients, the search by number and the locking of records. The tests of numbers call plain
 * functions with a set of rules, where {} means the Swedish form, and pass a fixed day wherever
 * the result depends on today. The tests of search and locking store patients in the test database
 * and read the access back from there.
 */
#include "core/patients/Patient.h"
#include "core/patients/PatientLock.h"
#include "core/patients/PersonalNumber.h"
#include "core/patients/RecentPatients.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"

#include <gmock/gmock.h>

namespace orvand {
namespace {

using Form = PersonalNumberRules::Form;
const PersonalNumberRules kDanish{.form = Form::Danish};

TEST(PersonalNumberTest, SwedishNumbersNeedADateAndACheckDigit)
{
    // The check digit is computed without the century: the doubled and plain digits of 811218-987
    // add up to 44, so 6 is missing to reach 50. By that sum 9999 should end in 1, yet it is
    // accepted as it stands.
    for (const char* number : {"811218-9876", "19811218-9876", "811218-9999"})
        EXPECT_TRUE(CheckPersonnummer(number, {})) << number;
    // The two that end in 9999 fail on month 13 and day 32, so that ending does not excuse a wrong
    // date.
    for (const char* number :
         {"811218-9875", "811318-9999", "811232-9999", "811218-98x6", "811218-987", "", "8112189876"})
        EXPECT_FALSE(CheckPersonnummer(number, {})) << number;
    EXPECT_TRUE(CheckPersonnummer("x", {.check = false}));

    // One site writes its numbers in one length, or the same person could be entered twice.
    EXPECT_FALSE(isAcceptablePersonalNumber("19811218-9876", {}));
    EXPECT_FALSE(isAcceptablePersonalNumber("811218-9876", {.fullYear = true}));
    // A letter may stand in place of the first digit after the hyphen.
    EXPECT_TRUE(isAcceptablePersonalNumber("811218-T123", {}));
}

TEST(PersonalNumberTest, DanishNumbersSayWhatIsWrong)
{
    ScriptedPrompts prompts;
    // With the weights 4327654321 the digits of 070761-4285 add up to 154, which is 14 * 11; one
    // more at the end breaks this. 290200 is a date only if the year is 2000, since 1900 had no
    // leap day.
    for (const char* number : {"070761-4285", "0707614285", "07071961-4285", "290200-4001"})
        EXPECT_TRUE(CheckPersonnummer(number, kDanish)) << number;
    const std::pair<const char*, const char*> faults[] = {{"070761-428", "For få cifre"},
                                                          {"070761-42850", "For mange cifre"},
                                                          {"300261-4285", "Felaktigt datumdel 300261"},
                                                          {"070761-4286", "Kontrolnummer"},
                                                          {"070761-42x5", "Kontrolnummer"}};
    // The faults come in the order length, date, check number, and the last message must name the
    // right one.
    for (const auto& [number, fault] : faults) {
        EXPECT_FALSE(CheckPersonnummer(number, kDanish)) << number;
        EXPECT_TRUE(prompts.lastText().contains(QString(fault))) << number;
    }
}

TEST(PersonalNumberTest, TheCenturyIsTheLatestThatIsNotInTheFuture)
{
    const QDate today(2024, 6, 14);
    EXPECT_EQ(birthDateOf("150101-1234", {}, today), QDate(2015, 1, 1));
    EXPECT_EQ(birthDateOf("240614-1234", {}, today), QDate(2024, 6, 14));
    // One day after today, so the number is read as 1924 and not 2024.
    EXPECT_EQ(birthDateOf("240615-T234", {}, today), QDate(1924, 6, 15));
    EXPECT_EQ(birthDateOf("19150101-1234", {}, today), QDate(1915, 1, 1));
    // The Danish form puts the day first, so 020115 is 2 January 2015.
    EXPECT_EQ(birthDateOf("020115-1234", kDanish, today), QDate(2015, 1, 2));
    EXPECT_EQ(GetPatAge("150101-1234", {}, {}, today), 9);
    // The birthday is tomorrow, so the year is not counted until the day after.
    EXPECT_EQ(GetPatAge("", QDate(2000, 6, 15), {}, today), 23);
    EXPECT_EQ(GetPatAge("", QDate(2000, 6, 15), {}, today.addDays(1)), 24);
    // The Swedish form takes the next to last digit, where an odd 3 gives M. The Danish form takes
    // the last, where an even 4 gives K.
    EXPECT_EQ(sexOf("150101-1234", {}) + sexOf("150101-1234", kDanish), "MK");
}

TEST(RecentPatientsTest, ASixthDropsTheOldestAndAListedOneKeepsItsPlace)
{
    // The sixth number pushes out 1. Number 3, entered again, stays fourth from the newest instead
    // of moving to the front.
    for (int number : {1, 2, 3, 4, 5, 6, 3})
        updateLast5PatsInIniFile(number, "Åberg, " + QString::number(number));
    QStringList names;
    for (const RecentPatient& patient : recentPatients())
        names << patient.name;
    EXPECT_THAT(names, testing::ElementsAre("Åberg, 6", "Åberg, 5", "Åberg, 4", "Åberg, 3", "Åberg, 2"));
}

class PatientsTest : public SiteTest {};

TEST_F(PatientsTest, ANumberFromAnotherProgramMatchesLiterally)
{
    addPatient("Karin", "Åberg", "19811218-9876");
    // The stored number has a century and a hyphen, and is found without either and behind the
    // pnr= prefix.
    for (const char* text : {"pnr=198112189876", "8112189876", "811218-9876"})
        EXPECT_EQ(patientsMatchingPersonalNumber(db, text).size(), 1) << text;
    // Text without digits must find nobody. Used as a pattern, % or the underscores would match
    // every patient.
    for (const char* text : {"", " ", "-", "pnr=", "%", "%-%", "______-____"})
        EXPECT_EQ(patientsMatchingPersonalNumber(db, text).size(), 0) << text;
}

TEST_F(PatientsTest, AnUnlockHoldsForOneClinicThroughItsLastDay)
{
    const int patient = addPatient();
    const auto accessAt = [&](int clinic) { return patientAccess(db, patient, {true, clinic}); };
    EXPECT_EQ(accessAt(1), PatientAccess::Open);
    lockPatient(patient);
    EXPECT_EQ(accessAt(1), PatientAccess::Locked);
    // With the first value false the lock is not applied, whatever the clinic.
    EXPECT_EQ(patientAccess(db, patient, {false, 1}), PatientAccess::Open);

    const QDate today = QDate::currentDate();
    // The last day itself still counts, and a null date means no end. Each unlock replaces the one
    // before, so yesterday's date locks the record again although today's had opened it.
    for (const auto& [lastDay, access] : {std::pair{today, PatientAccess::UnlockedForClinic},
                                          {today.addDays(-1), PatientAccess::Locked},
                                          {QDate(), PatientAccess::UnlockedForClinic}}) {
        unlockPatientForClinic(db, patient, 1, lastDay);
        EXPECT_EQ(accessAt(1), access);
        EXPECT_EQ(accessAt(2), PatientAccess::Locked);
    }
    // The unlock in force has no end date, so this shows that a new lock cancels it.
    lockPatient(patient);
    EXPECT_EQ(accessAt(1), PatientAccess::Locked);
}

TEST_F(PatientsTest, TheLockFilterMasksHiddenPatientsAndKeepsTheirRows)
{
    addPatient("Öppen", "A");
    const int hidden = addPatient("Dold", "B");
    const int unlocked = addPatient("Upplåst", "C");
    lockPatient(hidden);
    lockPatient(unlocked);
    unlockPatientForClinic(db, unlocked, 1, {});

    Rows rows =
        db.rows("SELECT PATIENTNR, F_RNAMN || ' ' || EFTERNAMN AS NAMN, PERSONNR FROM KUNDER ORDER BY 1");
    // Returns the patients it has masked. The one unlocked for clinic 1 is not among them.
    EXPECT_EQ(ApplyLockedPatientFilter(db, {true, 1}, rows), QSet{hidden});
    // Each of the two names is masked on its own, also when the query has joined them under
    // another column name. The row itself stays, so positions and counts do not change.
    EXPECT_EQ(rows[0].text("NAMN") + rows[1].text("NAMN") + rows[2].text("NAMN"),
              "Öppen A(Låst) (Låst)Upplåst C");
    EXPECT_EQ(rows[1].text("PERSONNR"), "########-####");
}

} // namespace
} // namespace orvand
