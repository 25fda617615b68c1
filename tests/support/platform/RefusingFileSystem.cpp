#include "support/platform/RefusingFileSystem.h"

#include "platform/Error.h"
#include "platform/files/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace orvand {

namespace {

constexpr auto kLibrary = "librefusing_file_system.so";

} // namespace

QString refusedByFileSystem()
{
    const QString refused = qEnvironmentVariable("ORVAND_TEST_REFUSE");
    // A run that only says so would test nothing.
    if (!refused.isEmpty() && !readFile("/proc/self/maps").contains(kLibrary))
        throw Error(QString("%1 is not loaded").arg(kLibrary));
    return refused;
}

void expectToPassWhereTheFileSystemRefuses(const QString& filter)
{
    for (const char* refused : {"unnamed", "links"}) {
        SCOPED_TRACE(refused);
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", QCoreApplication::applicationDirPath() + "/../lib/" + kLibrary);
        environment.insert("ORVAND_TEST_REFUSE", refused);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
        ASSERT_TRUE(run.waitForFinished(120'000));
        const QByteArray output = run.readAll();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        // A filter that matches nothing passes too.
        EXPECT_FALSE(output.contains("0 tests from 0 test suites")) << output.toStdString();
    }
}

QStringList namesIn(const QString& folder)
{
    static const QRegularExpression draft(R"(^\.[0-9a-f]+\.part$)");
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (QString& name : names) {
        if (draft.match(name).hasMatch())
            name = "(draft)";
    }
    return names;
}

QStringList draftsSeen()
{
    return refusedByFileSystem() == "unnamed" ? QStringList{"(draft)"} : QStringList();
}

} // namespace orvand
