// A program that a test starts beside itself is kept from the machine as the test is, and cannot keep the
// test waiting.
#include <QCoreApplication>
#include <QProcess>

#include <gmock/gmock.h>

namespace orvand {
namespace {

struct Finished {
    int exitCode;
    QString output;
    QString errors;
};

Finished runWorkstation(const QStringList& arguments)
{
    QProcess program;
    program.start(QCoreApplication::applicationDirPath() + "/workstation", arguments);
    // Far longer than either takes; the test fails, rather than hangs, where the program would wait.
    if (!program.waitForFinished(60'000)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "workstation " << arguments.join(' ').toStdString() << " did not end";
    }
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

TEST(SecondProgram, AWindowThatNobodyAnswersEndsItAtOnceNamingTheWindow)
{
    const Finished asked = runWorkstation({"ask", "Välj skanner"});
    EXPECT_NE(asked.exitCode, 0);
    EXPECT_THAT(asked.errors.toStdString(), testing::HasSubstr("window \"Välj skanner\" (QMessageBox)"));
    EXPECT_EQ(asked.output, "");
}

TEST(SecondProgram, AsksNoProviderOfCaptureDevicesButTheSoundServersThatTheTestPointsAt)
{
    const Finished listed = runWorkstation({"providers"});
    EXPECT_EQ(listed.exitCode, 0) << listed.errors.toStdString();
    EXPECT_THAT(listed.output.split('\n', Qt::SkipEmptyParts),
                testing::Each(testing::Eq("pulsedeviceprovider")));
}

} // namespace
} // namespace orvand
