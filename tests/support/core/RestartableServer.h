#pragma once
// A database server of the test's own, which the test may stop and start again. While it lives, the
// test databases of TestSite are made on it; make it before them.

#include <QString>

namespace orvand {

class RestartableServer {
public:
    RestartableServer();
    ~RestartableServer();
    RestartableServer(const RestartableServer&) = delete;
    RestartableServer& operator=(const RestartableServer&) = delete;

    /// Waits until the server has ended every connection and stopped.
    void stopServer();
    /// On the same socket as before, so that the same settings reach it.
    void startServer();

private:
    void run(const QString& tool, const QStringList& arguments) const;

    QString folder_;
    QByteArray formerHost_;
};

} // namespace orvand
