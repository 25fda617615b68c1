// Why the picture store refused or failed. The message is complete and translated, ready for a box.
// Other errors (the database's) hold only a reason, which the caller puts under its own heading.
#pragma once

#include "platform/Error.h"

namespace orvand {

class StoreError : public Error {
public:
    enum class Kind {
        NotAllowed, ///< The user lacks the right, or the controlling program said no.
        Signed,     ///< The picture is signed.
        NoCategory,
        NoDirectory,
        Gone,    ///< Another workstation has moved or deleted the picture.
        Changed, ///< Another workstation has changed what the change changes too.
        NoOriginal,
        Unreadable,  ///< The source cannot be read or decoded.
        FileFailure, ///< A file cannot be written or renamed.
    };

    StoreError(Kind kind, const QString& message) : Error(message), kind_(kind) {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

/// A StoreError's own message; any other error's reason under the translated `heading`.
QString storeFailureText(const QString& heading, const std::exception& error);

} // namespace orvand
