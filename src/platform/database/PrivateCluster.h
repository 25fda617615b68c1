#pragma once
// A PostgreSQL server of one's own, for a site without a shared one: reached through a Unix socket
// that only its owner can enter, and stopped when the last program that uses it ends.

#include "platform/database/ConnectionSettings.h"

namespace orvand {

class PrivateCluster {
public:
    /// Creates the cluster below `folder` at its first use and starts it, also after a crash. Throws Error.
    explicit PrivateCluster(const QString& folder);
    ~PrivateCluster();
    PrivateCluster(const PrivateCluster&) = delete;
    PrivateCluster& operator=(const PrivateCluster&) = delete;

    /// The site's database, which exists once the constructor has returned.
    ConnectionSettings settings() const;

private:
    void create();
    void start();
    bool isRunning() const;

    QString folder_;
    QString socketFolder_;
    int usersLock_ = -1;
};

} // namespace orvand
