#pragma once
// A PostgreSQL server of one's own, for a site without a shared one: reached through a Unix socket
// that only its owner can enter, and stopped when the last program that uses it ends.

#include "platform/database/ConnectionSettings.h"

#include <QFile>

namespace orvand {

class PrivateCluster {
public:
    /// Creates the cluster below `folder` at its first use and starts it, also after a crash. Its socket
    /// folder goes in `socketParent`: not in `folder`, whose path may be longer than a socket's can be.
    /// A `throwAway` cluster also keeps its shared memory in `folder`, so that nothing of it outlives the
    /// folder, even after a crash; a lasting one keeps it in memory, which is faster. Throws Error.
    explicit PrivateCluster(const QString& folder, const QString& socketParent = "/tmp",
                            bool throwAway = false);
    ~PrivateCluster();
    PrivateCluster(const PrivateCluster&) = delete;
    PrivateCluster& operator=(const PrivateCluster&) = delete;

    /// The site's database, which exists once the constructor has returned.
    ConnectionSettings settings() const;

private:
    void create();
    void start();
    void stop();
    bool joinRunningServer();
    void runServerTool(const QString& tool, const QStringList& arguments) const;
    QString serverPath(const QString& name) const;
    QStringList pidFileLines() const;

    QString folder_;
    QString serverFolder_;
    QString socketPrefix_;
    QString socketFolder_;
    bool throwAway_;
    /// Share-locked by every program that uses the server.
    QFile users_;
    QFile serverFolderHandle_;
};

} // namespace orvand
