#pragma once
// Makes a piece of work happen wholly or not at all. Leaving the scope without commit() or keep()
// undoes what was written since the guard was made, and nothing that was written before.

#include "platform/database/Connection.h"

namespace orvand {

class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// Stores the work, together with any unsaved work before it. Inside another guard it leaves
    /// the decision to that one.
    void commit();
    /// Leaves the work unsaved in a standing transaction, for a later commit or rollback.
    void keep();

private:
    QString savepoint() const;
    bool isCurrent() const;
    void finish(bool store);

    Connection& connection_;
    bool beganTransaction_;
    int depth_ = 0;
    int generation_ = 0;
    bool finished_ = false;
};

} // namespace orvand
