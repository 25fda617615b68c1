/*
 * Runs the user queries and writes over a borrowed connection. The sign of USERS.SIGN tells two
 * caregiver tables apart: a positive number points to VARDGIVARE, a negative one to
 * KLINVARDGIVARE. candidates() gives numbers in that form and caregiverName() resolves them. A row
 * from list() or search() comes back to save() as the version that changes are compared with.
 */
#include "admin/users/UserRegister.h"

#include "core/context/UserTypes.h"
#include "core/credentials/Credential.h"
#include "core/db/Catalogue.h"
#include "core/db/ChangedRow.h"
#include "core/site/SiteSettings.h"

namespace orvand {

namespace {

// Ends inside its WHERE clause, so that callers can append further conditions with AND, and then
// the ordering.
const QString caregiversWithoutUser =
    "SELECT VARDGIVARENR, VARDGIVARE, TITEL FROM VARDGIVARE V WHERE NOT EXISTS "
    "(SELECT 1 FROM USERS WHERE SIGN = V.VARDGIVARENR)";

bool hasClinicCaregivers(Connection& db)
{
    return checkIfTableExists(db, "KLINIK") && checkIfTableExists(db, "KLINVARDGIVARE");
}

} // namespace

Rows UserRegister::list(bool inactive) const
{
    // IS DISTINCT FROM also takes in rows where AKTIV is null, which <> 'F' would drop; they count
    // as active.
    return db_.rows(inactive ? "SELECT * FROM USERS WHERE AKTIV = 'F' ORDER BY USNAME"
                             : "SELECT * FROM USERS WHERE AKTIV IS DISTINCT FROM 'F' ORDER BY USNAME");
}

Rows UserRegister::search(const QString& text, const QString& userType) const
{
    Rows users = db_.rows("SELECT * FROM USERS WHERE USNAME LIKE :name ORDER BY USNAME",
                          {{"name", '%' + escapeLike(text) + '%'}});
    // An empty or unknown type gives -1 and leaves the result unfiltered. Comparing indexes rather
    // than text lets userTypeIndex() decide how a stored type is read.
    if (const qsizetype wanted = userTypeNames.indexOf(userType); wanted >= 0)
        users.removeIf([&](const Row& user) { return userTypeIndex(user.text("USERTYPE")) != wanted; });
    return users;
}

Rows UserRegister::candidates() const
{
    Rows found = db_.rows(caregiversWithoutUser + " AND AKTIV = 'T' ORDER BY VARDGIVARE");
    if (hasClinicCaregivers(db_)) {
        // Negating keeps the two number series apart: clinic caregiver 12 is listed as -12, and
        // the test for an existing user looks for -12 too.
        found += db_.rows(
            "SELECT -V.VARDGIVARENR AS VARDGIVARENR, V.VARDGIVARE, CONCAT('(', K.KLINIK, ')') AS TITEL "
            "FROM KLINVARDGIVARE V JOIN KLINIK K ON K.KLINIKNR = V.KLINIKNR WHERE V.AKTIV = 'T' "
            "AND NOT EXISTS (SELECT 1 FROM USERS WHERE SIGN = -V.VARDGIVARENR) ORDER BY V.VARDGIVARE");
    }
    return found;
}

Rows UserRegister::searchCandidates(const QString& text) const
{
    return db_.rows(caregiversWithoutUser + " AND VARDGIVARE LIKE :name ORDER BY VARDGIVARE",
                    {{"name", '%' + escapeLike(text) + '%'}});
}

QString UserRegister::caregiverName(int sign) const
{
    if (sign >= 0 || !hasClinicCaregivers(db_))
        return db_.text("SELECT VARDGIVARE FROM VARDGIVARE WHERE VARDGIVARENR = :nr", {{"nr", sign}});
    return db_.text("SELECT CONCAT(V.VARDGIVARE, ' (', K.KLINIK, ')') FROM KLINVARDGIVARE V "
                    "JOIN KLINIK K ON K.KLINIKNR = V.KLINIKNR WHERE V.VARDGIVARENR = :nr",
                    {{"nr", -sign}});
}

// The user's own row is left out, so that retyping one's present code is no clash. For a new user
// the row number is compared with -1 instead.
bool UserRegister::isSignatureCodeTaken(const QString& code, std::optional<int> exceptUser) const
{
    // Each hash has a salt of its own, so the database cannot do the comparing.
    return Credential::matchesAny(code, db_.texts("SELECT SIGNKOD FROM USERS WHERE LOPNR <> :lopnr",
                                                  {{"lopnr", exceptUser.value_or(-1)}}));
}

int UserRegister::save(const std::optional<Row>& loaded, Params values, const QString& password,
                       const QString& signatureCode)
{
    if (!password.isEmpty())
        values.append({"PASSWD", Credential::hash(password)});
    if (!signatureCode.isEmpty())
        values.append({"SIGNKOD", Credential::hash(signatureCode)});
    int lopnr = 0;
    // A new row's number is drawn before the insert, because it is both a column value and the
    // result.
    if (!loaded) {
        lopnr = drawNumber("Users", "LopNr");
        db_.insert("USERS", values << Param("LOPNR", lopnr));
    } else {
        lopnr = loaded->integer("LOPNR");
        ChangedRow("USERS", {{"LOPNR", lopnr}}, *loaded).store(db_, values);
    }
    db_.commit();
    return lopnr;
}

void UserRegister::setActive(int lopnr, bool active)
{
    db_.update("USERS", {{"AKTIV", active}}, {{"LOPNR", lopnr}});
    db_.commit();
}

void UserRegister::remove(int lopnr)
{
    db_.remove("USERS", {{"LOPNR", lopnr}});
    db_.commit();
}

} // namespace orvand
