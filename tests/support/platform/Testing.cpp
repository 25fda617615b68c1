/*
 * Helpers for running programs, waiting, and looking at files and errors. runTool() and
 * eventually() share one limit of 60 seconds; runTool() spends it separately on the start and on
 * the finish.
 */
#include "support/platform/Testing.h"

#include "platform/Error.h"
#include "support/platform/OutsidePrograms.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace orvand {

namespace {
constexpr int patienceMs = 60'000;
}

QByteArray runTool(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    // A program of this build is the project's own, not an outside one.
    const bool ours = program.startsWith(QCoreApplication::applicationDirPath() + '/');
    process.start(ours ? program : outsideProgram(program), arguments);
    if (!process.waitForStarted(patienceMs))
        throw Error(program + ": " + process.errorString());
    process.write(input);
    // Ends the input, without which a program that reads to the end would never finish.
    process.closeWriteChannel();
    if (!process.waitForFinished(patienceMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw Error(program + " failed: " + QString::fromUtf8(process.readAllStandardError()));
    return process.readAllStandardOutput();
}

bool eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, patienceMs);
}

QString scratchFolder()
{
    QTemporaryDir folder;
    // The folder outlives this function, and removing it is left to others.
    folder.setAutoRemove(false);
    return folder.path();
}

QString errorTold(const std::function<void()>& work)
{
    try {
        // Only `Error` becomes text; another exception, such as UnlistedProgram, passes through to
        // the test.
        work();
    } catch (const Error& error) {
        return error.message();
    }
    return "no error";
}

quint16 freePort()
{
    QTcpServer server;
    // Without a port given, the system picks a free one. The server closes on return, so that the
    // caller can bind it.
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

unsigned modeOf(const QString& path)
{
    struct stat status {};
    // Drops the file type: 0100600 gives 0600. A path that cannot be examined gives 0.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

} // namespace orvand
