#include "support/platform/RefusingFileSystem.h"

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
    // The test program's start makes sure that the library which refuses it is there.
    return qEnvironmentVariable("ORVAND_TEST_REFUSE");
}

void expectToPassWhereTheFileSystemRefuses(const QString& filter, const QStringList& refusals)
{
    for (const QString& refused : refusals) {
        SCOPED_TRACE(refused.toStdString());
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Beside the library that keeps the machine out, without which the program would not run.
        environment.insert("LD_PRELOAD", QCoreApplication::applicationDirPath() + "/../lib/" + kLibrary +
                                             ':' + environment.value("LD_PRELOAD"));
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
    const QString refused = refusedByFileSystem();
    return refused == "share" ? QStringList{"(draft)"} : QStringList();
}

} // namespace orvand
