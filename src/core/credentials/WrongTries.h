#pragma once
// A brake on guessing a password or a code. A try is counted as wrong until it proves right; after a
// few wrong tries for one name and one kind of check, each further one must wait longer, at most a
// few minutes, so that nobody can lock a user out for long, and an hour without tries starts the count
// over. The count lies in the site's database, so it holds on every workstation.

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
    /// The old password or code when it is changed.
    OldSecret,
};

struct SecretTry {
    /// The try is not made while this is above 0.
    int secondsToWait = 0;
    /// How long the next try must wait when this one is wrong.
    int secondsAfterWrong = 0;
};

SecretTry claimSecretTry(Connection& db, SecretCheck check, const QString& name);
void forgetWrongTries(Connection& db, SecretCheck check, const QString& name);

/// Makes `isRight` under the brake, and tells the user, in Swedish, how long to wait, or `wrong`
/// followed by the wait that the next try has. `db` is committed.
bool checkSecretWithBrake(Connection& db, SecretCheck check, const QString& name, const QString& wrong,
                          const std::function<bool()>& isRight);

} // namespace orvand
