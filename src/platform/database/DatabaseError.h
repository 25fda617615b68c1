#pragma once
// A statement or a connection failed. The kind is told by the SQLSTATE, never by the text, which
// depends on the server's language.

#include "platform/Error.h"

namespace orvand {

class DatabaseError : public Error {
public:
    DatabaseError(const QString& message, QString sqlState) : Error(message), sqlState_(std::move(sqlState))
    {
    }

    const QString& sqlState() const { return sqlState_; }
    bool isDuplicateKey() const { return sqlState_ == "23505"; }
    bool isLockTimeout() const { return sqlState_ == "55P03"; }
    bool isConnectionLost() const { return sqlState_.startsWith("08") || sqlState_.startsWith("57P"); }

private:
    QString sqlState_;
};

/// What a statement says that waited in vain for a row that another connection holds: another
/// workstation is changing it and has not yet saved. The server's own words would be in its language.
QString lockedElsewhereText();

} // namespace orvand
