#pragma once
// A brake on guessing a password or a code. A try is counted as wrong until it proves right; after a
// few wrong tries for one name and one kind of check, each further one must wait longer, at most a
// few minutes, so that no single wait holds a user out for long, and an hour without tries starts the
// count over. Wrong log-ins are also counted for the workstation, whatever the names, with waits of at
// most a minute, and only so many names are remembered. The count lies in the site's database, so it
// holds on every workstation.

#include <QString>

#include <functional>

namespace orvand {

class Connection;

enum class SecretCheck {
    LogIn,
    /// The code that signs a picture.
    PictureSigning,
    /// The signature code that locks or unlocks a patient.
    PatientLock,
    /// The old password when it is changed.
    OldPassword,
    /// The old signing code when it is changed: apart from the password, so that a wrong guess of the
    /// one does not hold up a change of the other.
    OldSigningCode,
    /// Whether another user holds a signature code that an administrator gives: a taken code counts as
    /// a wrong try, and a free one neither counts nor forgets the taken ones, which would otherwise
    /// let anyone who may edit users find every other user's code by trying them all.
    SignatureCodeInUse,
};

struct SecretTry {
    /// The try is not made while this is above 0.
    int secondsToWait = 0;
    /// How long the next try must wait when this one is wrong.
    int secondsAfterWrong = 0;
};

SecretTry claimSecretTry(Connection& db, SecretCheck check, const QString& name);
void forgetWrongTries(Connection& db, SecretCheck check, const QString& name);
/// Takes back a try that proved nothing either way.
void withdrawTry(Connection& db, SecretCheck check, const QString& name);

/// Makes `isRight` under the brake, and tells the user, in Swedish, how long to wait, or `wrong`
/// followed by the wait that the next try has. `db` is committed.
bool checkSecretWithBrake(Connection& db, SecretCheck check, const QString& name, const QString& wrong,
                          const std::function<bool()>& isRight);

} // namespace orvand
