/*
 * Looks up who is logging in and gathers what the rest of the program needs to know about that
 * user. authenticate tries the password on the active rows with the name, builds the user from the
 * first that fits, and then adds the caregiver, the clinic and whether the password has expired.
 * The caregiver step relies on the number and log-in name that userOf has filled in.
 * changePassword works on an account from authenticate, whose row number tells it which user to
 * update. Database errors pass through to the caller.
 */
#include "host/app/Accounts.h"

#include "core/context/UserTypes.h"
#include "core/credentials/Credential.h"
#include "core/site/FieldCounters.h"
#include "core/translation/Translation.h"

namespace orvand {

namespace {

/// A negative number stands for a clinic's caregiver.
void readCaregiver(Connection& db, TUlvenorUser& user)
{
    // The sign only picks the table: -7 reads number 7 in KLINVARDGIVARE, 7 reads number 7 in
    // VARDGIVARE.
    const QString table = user.currentUser < 0 ? "KLINVARDGIVARE" : "VARDGIVARE";
    const auto caregiver =
        db.row("SELECT * FROM " + table + " WHERE VARDGIVARENR = :nr", {{"nr", std::abs(user.currentUser)}});
    // A missing caregiver and a missing column both read as empty text, so the lines below need no
    // checks of their own.
    const auto text = [&](const char* column) {
        return caregiver && caregiver->has(column) ? caregiver->text(column) : QString();
    };
    user.currentUserName = user.FullUsername = caregiver ? text("VARDGIVARE") : user.LoginUserName;
    user.currentUserTitel = text("TITEL");
    user.currentUserPersonnr = text("PERSONNR");
    user.AdUserName = text("ADUSERNAME").isEmpty() ? qEnvironmentVariable("USER") : text("ADUSERNAME");

    // One who belongs to no clinic works at the first.
    const auto clinic = db.row("SELECT * FROM KLINIK ORDER BY KLINIKNR = :nr DESC, KLINIKNR LIMIT 1",
                               {{"nr", text("KLINIKNR").toInt()}});
    // The comparison sorts the user's own clinic first and the rest by number. An empty KLINIKNR
    // becomes 0. With no clinics at all, the fields keep their defaults.
    if (clinic) {
        user.CurrentKlinikNr = clinic->integer("KLINIKNR");
        user.CurrentKlinikname = clinic->text("KLINIK");
        user.CurrentKlinikOrgnr = clinic->text("ORGNR");
    }
    // Needs the clinic's name from just above.
    if (user.currentUser < 0)
        user.OTRKlinik = user.CurrentKlinikname;
}

// The initialisers must stay in the order in which TUlvenorUser declares its members. Both secrets
// may come out different from what the row holds, which authenticate uses to see that they need
// storing.
TUlvenorUser userOf(const Row& row)
{
    return {.CurrentUserDate = row.dateTime("REGISTRATION_DATE"),
            .CurrentUserType = userTypeOf(row.text("USERTYPE")),
            .currentUser = row.integer("SIGN"),
            .LoginUserName = row.text("USNAME"),
            .LoginPassword = Credential::upgraded(row.text("PASSWD")),
            .Signeringskod = Credential::upgraded(row.text("SIGNKOD")),
            .userTypeIsReadOnly = !row.flag("WRITE_RIGHTS"),
            .UserHasSignRights = row.flag("READ_RIGHTS"),
            .UserhasDeleteDicomDirRights = row.flag("DELETEDICOMDIR"),
            .UserhasDeletePresentation = row.flag("DELETEPRESENTATION"),
            .UserhasDeleteProcessing = row.flag("DELETEPROCESSING"),
            .ReadOnlyDicomDir = row.flag("READONLYDICOMDIR"),
            .WriteOnlyDicomDir = row.flag("WRITEONLYDICOMDIR"),
            .WriteOnlyPresentation = row.flag("WRITEONLYPRESENTATION"),
            .ReadOnlyPresentation = row.flag("READONLYPRESENTATION")};
}

bool isExpired(Connection& db, const QDateTime& lastChange)
{
    // Passwords expire only where this counter is exactly 1.
    if (GetFieldCounter(db, "ORVANDUSERS", "MUSTCHANGEPASSWORD") != 1)
        return false;
    const int stored = GetFieldCounter(db, "ORVANDUSERS", "PASSWORDCHANGEINTERVALL");
    // Zero or less means 30 days. A password from 1 March then expires on 31 March, when daysTo
    // gives 30; one without a valid date has expired already.
    const int days = stored > 0 ? stored : 30;
    return !lastChange.isValid() || lastChange.date().daysTo(QDate::currentDate()) >= days;
}

} // namespace

// Several active users may share a name: the lowest LOPNR whose password matches wins. An unknown
// name and a wrong password give the same empty result.
std::optional<Account> authenticate(Connection& db, const QString& name, const QString& password)
{
    const Rows candidates =
        db.rows("SELECT * FROM USERS WHERE USNAME = :name AND (AKTIV = 'T' OR AKTIV IS NULL) ORDER BY LOPNR",
                {{"name", name.trimmed()}});
    for (const Row& row : candidates) {
        if (!Credential::matches(password, row.text("PASSWD")))
            continue;
        Account account{.row = row.integer("LOPNR"), .user = userOf(row)};
        TUlvenorUser& user = account.user;
        if (user.LoginPassword != row.text("PASSWD") || user.Signeringskod != row.text("SIGNKOD")) {
            // REGISTRATION_DATE is left alone, so that storing a secret in a new form does not
            // make the password look newly changed.
            db.update("USERS", {{"PASSWD", user.LoginPassword}, {"SIGNKOD", user.Signeringskod}},
                      {{"LOPNR", account.row}});
            db.commit();
        }
        readCaregiver(db, user);
        account.passwordExpired = isExpired(db, user.CurrentUserDate);
        return account;
    }
    return {};
}

void changePassword(Connection& db, Account& account, const QString& password)
{
    const QString stored = Credential::hash(password);
    const QDateTime now = QDateTime::currentDateTime();
    db.update("USERS", {{"PASSWD", stored}, {"REGISTRATION_DATE", now}}, {{"LOPNR", account.row}});
    db.commit();
    // The account follows only after the commit: if the database throws, it still describes what
    // was there before.
    account.user.LoginPassword = stored;
    account.user.CurrentUserDate = now;
    account.passwordExpired = false;
}

// The length is judged first, so "abc" is reported as too short even when the confirmation
// differs.
QString passwordProblem(const QString& password, const QString& confirmation)
{
    if (password.size() < 4)
        return "Lösenordet måste innehålla minst 4 tecken";
    return password == confirmation ? QString() : "Bekräfta var fel!";
}

} // namespace orvand
