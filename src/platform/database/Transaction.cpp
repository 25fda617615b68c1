/*
 * Begins a transaction, or sets a savepoint if one is already running, and undoes the work in the
 * destructor unless finish() got through. Nested guards take their depth from the connection's
 * counter and name their savepoints by it, so they must end in reverse order. Once the generation
 * has changed, the destructor leaves the connection alone.
 */
#include "platform/database/Transaction.h"

namespace orvand {

Transaction::Transaction(Connection& connection)
    : connection_(connection), beganTransaction_(!connection.inTransaction())
{
    depth_ = connection_.guards_;
    if (beganTransaction_)
        connection_.begin();
    else
        connection_.commandInWork("SAVEPOINT " + savepoint());
    generation_ = connection_.generation_;
    ++connection_.guards_;
}

Transaction::~Transaction()
{
    if (finished_ || !isCurrent())
        return;
    connection_.guards_ = depth_;
    if (beganTransaction_) {
        connection_.discard();
        return;
    }
    try {
        // ROLLBACK TO leaves the savepoint standing, so RELEASE has to follow.
        connection_.command(QString("ROLLBACK TO %1; RELEASE %1").arg(savepoint()));
    } catch (const DatabaseError&) {
        connection_.close();
    }
}

QString Transaction::savepoint() const
{
    return "guard" + QString::number(depth_);
}

/// False once the transaction was ended past the guard, or lost with its connection.
bool Transaction::isCurrent() const
{
    return generation_ == connection_.generation_;
}

void Transaction::finish(bool store)
{
    if (finished_)
        return;
    if (isCurrent()) {
        if (!beganTransaction_)
            connection_.commandInWork("RELEASE " + savepoint());
        connection_.guards_ = depth_;
    }
    // Set between RELEASE and commit: after a failed RELEASE the destructor still undoes the work,
    // after a failed commit it does nothing.
    finished_ = true;
    if (store && depth_ == 0)
        connection_.commit();
}

void Transaction::commit()
{
    finish(true);
}

void Transaction::keep()
{
    finish(connection_.mode_ == Connection::Mode::AutoCommit);
}

} // namespace orvand
