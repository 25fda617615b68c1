#include "support/platform/OutsidePrograms.h"
#include "platform/files/Files.h"
#include "support/platform/Testing.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <gmock/gmock.h>

namespace orvand {
namespace {

using testing::HasSubstr;

TEST(OutsidePrograms, OneWhosePackageIsNotListedForTheTestsIsRefusedByThatPackage)
{
    const QString list = scratchFolder() + "/packages.txt";
    replaceFile(list, "# packages\n[run]\ndbus\n\n[test]\n# pictures\nimagemagick\n\n[bench]\nsane-utils\n"
                      "poppler-utils\n[manual]\ndicom3tools\n");
    const struct {
        const char* program;
        const char* refusal;
    } cases[] = {
        {"dbus-send", nullptr},
        {"identify", nullptr},
        {"scanimage", "the Debian package sane-utils, which"},
        {"pdfinfo", "the Debian package poppler-utils, which"},
        {"dciodvfy", "the Debian package dicom3tools, which"},
        {"gdcmconv", "the Debian package libgdcm-tools, which"},
        {"bash", "bash is not known to come from any Debian package; say which in outside-programs.txt"},
    };
    for (const auto& [program, refusal] : cases) {
        SCOPED_TRACE(program);
        if (refusal) {
            try {
                outsideProgram(program, list);
                ADD_FAILURE() << "not refused";
            } catch (const UnlistedProgram& refused) {
                EXPECT_THAT(refused.what(), HasSubstr(refusal));
            }
        } else {
            EXPECT_EQ(outsideProgram(program, list), "/usr/bin/" + QString(program));
        }
    }
}

TEST(OutsidePrograms, EveryOneThatTestsStartComesFromTheListAndIsTheDebianOne)
{
    for (const auto& [program, package] : outsidePrograms()) {
        SCOPED_TRACE(program.toStdString());
        const QString path = outsideProgram(program);
        EXPECT_THAT(path.toStdString(), testing::MatchesRegex("/usr/(s?bin|lib/postgresql/[0-9]+/bin)/.*"));
        EXPECT_TRUE(QFileInfo(path).isExecutable());
    }
}

TEST(OutsidePrograms, OneOfTheSameNameEarlierOnTheSearchPathIsPassedOver)
{
    const QString folder = scratchFolder();
    replaceFile(folder + "/identify", "#!/bin/sh\necho impostor\n");
    QFile::setPermissions(folder + "/identify", QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", folder.toUtf8() + ':' + path);
    EXPECT_THAT(runTool("identify", {"-version"}).toStdString(), HasSubstr("ImageMagick"));
}

} // namespace
} // namespace orvand
