#include "core/credentials/WrongTries.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/database/Connection.h"
#include "platform/database/Transaction.h"

#include <algorithm>

namespace orvand {

namespace {

/// The wait after `failures` wrong tries, in SQL.
QString waitAfter(const QString& failures)
{
    return QString("make_interval(secs => CASE WHEN %1 < 3 THEN 0 ELSE LEAST(300, 5 * 2 ^ (%1 - 3)) END)")
        .arg(failures);
}

/// The log-in keeps the bare name, which no other check can give since a typed name holds no line
/// break; each other check counts apart, so that a wrong code does not hold up the log-in.
QString keyOf(SecretCheck check, const QString& name)
{
    static const char* const kinds[] = {"", "signering\n", "patientlas\n", "byte\n", "bytekod\n", "upptagen\n"};
    return (kinds[static_cast<int>(check)] + name.trimmed()).left(255);
}

} // namespace

SecretTry claimSecretTry(Connection& db, SecretCheck check, const QString& name)
{
    const Params key{{"name", keyOf(check, name)}};
    // One statement takes the try, so that workstations that try at once cannot slip in more tries
    // than the count allows; the row stays locked until the wait is set.
    Transaction transaction(db);
    const auto claimed =
        db.row("INSERT INTO INLOGGNINGSFORSOK AS t (USNAME, FAILURES, LASTTRY, NEXTTRY) "
               "VALUES (:name, 1, clock_timestamp(), clock_timestamp()) "
               "ON CONFLICT (USNAME) DO UPDATE SET FAILURES = CASE WHEN t.LASTTRY < clock_timestamp() - "
               "interval '1 hour' THEN 1 ELSE t.FAILURES + 1 END, LASTTRY = clock_timestamp() "
               "WHERE t.NEXTTRY <= clock_timestamp() RETURNING FAILURES",
               key);
    SecretTry result;
    if (claimed) {
        result.secondsAfterWrong =
            db.integer("UPDATE INLOGGNINGSFORSOK SET NEXTTRY = LASTTRY + " + waitAfter("FAILURES") +
                           " WHERE USNAME = :name RETURNING CEIL(EXTRACT(EPOCH FROM NEXTTRY - LASTTRY))::INT",
                       key);
    } else {
        result.secondsToWait =
            std::max(1, db.integer("SELECT CEIL(EXTRACT(EPOCH FROM NEXTTRY - clock_timestamp()))::INT FROM "
                                   "INLOGGNINGSFORSOK WHERE USNAME = :name",
                                   key));
    }
    // Names that nobody has tried for a day are of no more use.
    db.execute("DELETE FROM INLOGGNINGSFORSOK WHERE LASTTRY < clock_timestamp() - interval '1 day'");
    transaction.commit();
    return result;
}

void forgetWrongTries(Connection& db, SecretCheck check, const QString& name)
{
    db.remove("INLOGGNINGSFORSOK", {{"USNAME", keyOf(check, name)}});
    db.commit();
}

void withdrawTry(Connection& db, SecretCheck check, const QString& name)
{
    // Its wait has passed, or the try would not have been made.
    db.execute("UPDATE INLOGGNINGSFORSOK SET FAILURES = FAILURES - 1, NEXTTRY = clock_timestamp() "
               "WHERE USNAME = :name",
               {{"name", keyOf(check, name)}});
    db.commit();
}

bool checkSecretWithBrake(Connection& db, SecretCheck check, const QString& name, const QString& wrong,
                          const std::function<bool()>& isRight)
{
    const SecretTry attempt = claimSecretTry(db, check, name);
    if (attempt.secondsToWait > 0) {
        ShowInformation(TranslateText("För många felaktiga lösenord för användaren. Vänta %1 sekunder och "
                                      "försök sedan igen.")
                            .arg(attempt.secondsToWait));
        return false;
    }
    if (!isRight()) {
        QString message = TranslateText(wrong);
        if (attempt.secondsAfterWrong > 0)
            message += "\r\r" + TranslateText("Nästa försök för användaren kan göras om %1 sekunder.")
                                    .arg(attempt.secondsAfterWrong);
        ShowInformation(message);
        return false;
    }
    if (check == SecretCheck::SignatureCodeInUse)
        withdrawTry(db, check, name);
    else
        forgetWrongTries(db, check, name);
    return true;
}

} // namespace orvand
