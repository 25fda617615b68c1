/*
 * Starts a real PostgreSQL server in a scratch folder and follows it through sharing, a crash and
 * a last release. Two holders of the same folder take turns in letting go, and a table made at the
 * start shows that the data outlives each step.
 */
#include "platform/database/PrivateCluster.h"

#include "platform/database/Connection.h"
#include "platform/files/Files.h"
#include "support/platform/Testing.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace orvand {
namespace {

int ask(const PrivateCluster& cluster, const QString& sql)
{
    Connection db(cluster.settings());
    db.open();
    return db.integer(sql);
}

TEST(PrivateClusterTest, IsSharedWhileInUseAndKeepsItsDataOverACrash)
{
    // Spaces, quotes, a dollar sign and a non-ASCII letter test the quoting; the length exceeds
    // the 108 bytes that Linux allows for a socket's path.
    const QString folder = scratchFolder() + "/tänder $HOME \"x\" " + QString(120, 'a');
    const QString pidFile = folder + "/server/data/postmaster.pid";

    std::optional<PrivateCluster> first(folder);
    ask(*first, "CREATE TABLE T AS SELECT 42 AS N");
    EXPECT_EQ(ask(*first, "SELECT length(current_setting('listen_addresses'))"), 0);
    EXPECT_FALSE(QFileInfo(first->settings().host).permissions() & (QFile::ExeGroup | QFile::ExeOther));

    std::optional<PrivateCluster> second(folder);
    first.reset();
    EXPECT_EQ(ask(*second, "SELECT N FROM T"), 42);

    // As after a power cut: no server, and its process number given to another program.
    const QByteArray record = readFile(pidFile);
    const qsizetype firstLine = record.indexOf('\n');
    // SIGQUIT makes PostgreSQL stop at once without a checkpoint, so the next start has to recover
    // from its log.
    ASSERT_EQ(kill(record.left(firstLine).toInt(), SIGQUIT), 0);
    ASSERT_TRUE(eventually([&] { return !QFile::exists(pidFile); }));
    // This test's own number belongs to a live process that is no server, so a check for mere
    // existence would be misled.
    replaceFile(pidFile, QByteArray::number(getpid()) + record.mid(firstLine));

    first.emplace(folder);
    second.reset();
    EXPECT_EQ(ask(*first, "SELECT N FROM T"), 42);
    const QString socketFolder = first->settings().host;
    first.reset();
    EXPECT_FALSE(QFile::exists(pidFile) || QFile::exists(socketFolder));
}

} // namespace
} // namespace orvand
