// Gives one workstation at a time the right to change a patient's pictures. It outlasts the commit,
// so that it covers the tidying of files too, and the server drops it if the process dies.
#pragma once

#include <QList>

namespace orvand {

class Connection;

class ArchiveLock {
public:
    ArchiveLock(Connection& db, QList<int> patients);
    ~ArchiveLock();
    Q_DISABLE_COPY_MOVE(ArchiveLock)

private:
    void acquire(int patient);
    void release();

    Connection& db_;
    QList<int> held_;
};

} // namespace orvand
