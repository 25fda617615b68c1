#include "core/credentials/WrongTries.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/database/Connection.h"
#include "platform/database/Transaction.h"

#include <QSysInfo>

#include <algorithm>

namespace orvand {

namespace {

/// The wait after `failures` wrong tries of which the first `free` need none, at most `longest` seconds,
/// in SQL.
QString waitAfter(const QString& failures, int free, int longest)
{
    return QString("make_interval(secs => CASE WHEN %1 < %2 THEN 0 ELSE LEAST(%3, 5 * 2 ^ (%1 - %2)) END)")
        .arg(failures)
        .arg(free)
        .arg(longest);
}

/// Wrong log-ins at one workstation, whatever the names: someone trying one password on many names
/// would otherwise never meet the brake. More are free than for one name, as a clinic's users share
/// a workstation and mistype.
const QString& workstationKey()
{
    static const QString key = ("dator\n" + QSysInfo::machineHostName()).left(255);
    return key;
}
constexpr int kFreeTriesForAName = 3;
constexpr int kFreeTriesAtAWorkstation = 20;
constexpr int kLongestWaitForAName = 300;
/// Shorter: a right log-in does not clear the workstation's count, so a stranger who keeps trying keeps
/// everyone at that workstation waiting this long between tries.
constexpr int kLongestWaitAtAWorkstation = 60;

/// The names and workstations that the brake remembers at most, the longest untried going first: a
/// flood of invented names must not fill the database.
constexpr int kMostRemembered = 10'000;

SecretTry claimTry(Connection& db, const QString& key, int free, int longest)
{
    const Params name{{"name", key}};
    // One statement takes the try, so that workstations that try at once cannot slip in more tries
    // than the count allows; the row stays locked until the wait is set.
    Transaction transaction(db);
    const auto claimed =
        db.row("INSERT INTO INLOGGNINGSFORSOK AS t (USNAME, FAILURES, LASTTRY, NEXTTRY) "
               "VALUES (:name, 1, clock_timestamp(), clock_timestamp()) "
               "ON CONFLICT (USNAME) DO UPDATE SET FAILURES = CASE WHEN t.LASTTRY < clock_timestamp() - "
               "interval '1 hour' THEN 1 ELSE t.FAILURES + 1 END, LASTTRY = clock_timestamp() "
               "WHERE t.NEXTTRY <= clock_timestamp() RETURNING FAILURES",
               name);
    SecretTry result;
    if (claimed) {
        result.secondsAfterWrong = db.integer(
            "UPDATE INLOGGNINGSFORSOK SET NEXTTRY = LASTTRY + " + waitAfter("FAILURES", free, longest) +
                " WHERE USNAME = :name RETURNING CEIL(EXTRACT(EPOCH FROM NEXTTRY - LASTTRY))::INT",
            name);
    } else {
        result.secondsToWait =
            std::max(1, db.integer("SELECT CEIL(EXTRACT(EPOCH FROM NEXTTRY - clock_timestamp()))::INT FROM "
                                   "INLOGGNINGSFORSOK WHERE USNAME = :name",
                                   name));
    }
    // Names that nobody has tried for a day are of no more use.
    db.execute("DELETE FROM INLOGGNINGSFORSOK WHERE LASTTRY < clock_timestamp() - interval '1 day'");
    db.execute(QString("DELETE FROM INLOGGNINGSFORSOK WHERE USNAME IN (SELECT USNAME FROM INLOGGNINGSFORSOK "
                       "ORDER BY LASTTRY DESC OFFSET %1)")
                   .arg(kMostRemembered));
    transaction.commit();
    return result;
}

void takeBack(Connection& db, const QString& key)
{
    // Its wait has passed, or the try would not have been made.
    db.execute("UPDATE INLOGGNINGSFORSOK SET FAILURES = FAILURES - 1, NEXTTRY = clock_timestamp() "
               "WHERE USNAME = :name",
               {{"name", key}});
    db.commit();
}

/// The log-in keeps the bare name, which no other check can give since a typed name holds no line
/// break; each other check counts apart, so that a wrong code does not hold up the log-in.
QString keyOf(SecretCheck check, const QString& name)
{
    static const char* const kinds[] = {"",       "signering\n", "patientlas\n",
                                        "byte\n", "bytekod\n",   "upptagen\n"};
    return (kinds[static_cast<int>(check)] + name.trimmed()).left(255);
}

} // namespace

SecretTry claimSecretTry(Connection& db, SecretCheck check, const QString& name)
{
    return claimTry(db, keyOf(check, name), kFreeTriesForAName, kLongestWaitForAName);
}

void forgetWrongTries(Connection& db, SecretCheck check, const QString& name)
{
    db.remove("INLOGGNINGSFORSOK", {{"USNAME", keyOf(check, name)}});
    db.commit();
}

void withdrawTry(Connection& db, SecretCheck check, const QString& name)
{
    takeBack(db, keyOf(check, name));
}

bool checkSecretWithBrake(Connection& db, SecretCheck check, const QString& name, const QString& wrong,
                          const std::function<bool()>& isRight)
{
    const bool logIn = check == SecretCheck::LogIn;
    SecretTry here;
    if (logIn && (here = claimTry(db, workstationKey(), kFreeTriesAtAWorkstation, kLongestWaitAtAWorkstation))
                         .secondsToWait > 0) {
        ShowInformation(TranslateText("För många felaktiga lösenord på den här datorn. Vänta %1 sekunder och "
                                      "försök sedan igen.")
                            .arg(here.secondsToWait));
        return false;
    }
    const SecretTry attempt = claimSecretTry(db, check, name);
    if (attempt.secondsToWait > 0) {
        if (logIn)
            takeBack(db, workstationKey());
        ShowInformation(TranslateText("För många felaktiga lösenord för användaren. Vänta %1 sekunder och "
                                      "försök sedan igen.")
                            .arg(attempt.secondsToWait));
        return false;
    }
    if (!isRight()) {
        // The longer wait is the one that holds, and the user is told whose it is.
        const bool workstationWaitsLonger = here.secondsAfterWrong > attempt.secondsAfterWrong;
        QString message = TranslateText(wrong);
        if (workstationWaitsLonger)
            message += "\r\r" + TranslateText("Nästa försök på den här datorn kan göras om %1 sekunder.")
                                    .arg(here.secondsAfterWrong);
        else if (attempt.secondsAfterWrong > 0)
            message += "\r\r" + TranslateText("Nästa försök för användaren kan göras om %1 sekunder.")
                                    .arg(attempt.secondsAfterWrong);
        ShowInformation(message);
        return false;
    }
    if (check == SecretCheck::SignatureCodeInUse)
        withdrawTry(db, check, name);
    else
        forgetWrongTries(db, check, name);
    // A right log-in says nothing of the wrong ones before it, which may have been someone else's.
    if (logIn)
        takeBack(db, workstationKey());
    return true;
}

} // namespace orvand
