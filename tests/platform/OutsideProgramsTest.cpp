/*
 * Checks how a program's name is turned into the path that tests may start. A package list decides
 * which programs are allowed, and a table ties each program to its package. The tests first try a
 * list of their own, then hold the real table against the installed system by asking dpkg who owns
 * each file. Last, they put a false program first on the search path to show that it is not run.
 */
#include "support/platform/OutsidePrograms.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "support/platform/Testing.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gmock/gmock.h>

namespace orvand {
namespace {

using testing::HasSubstr;

TEST(OutsidePrograms, OneWhosePackageIsNotListedForTheTestsIsRefusedByThatPackage)
{
    const QString list = scratchFolder() + "/packages.txt";
    // Packages under [run] and [test] are allowed to tests; those under [bench] and [manual] are
    // refused although they are listed.
    replaceFile(list, "# packages\n[run]\ndbus\n\n[test]\n# pictures\nimagemagick\n\n[bench]\nsane-utils\n"
                      "poppler-utils\n[manual]\ndicom3tools\n");
    const struct {
        const char* program;
        // Part of the expected message, or null where the program must be accepted.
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
                // Reached only if nothing was thrown; it records the failure and lets the
                // remaining cases run.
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
        // The pattern must match the whole path. PostgreSQL's programs lie in a folder named after
        // their version, outside the usual bin folders.
        EXPECT_THAT(path.toStdString(), testing::MatchesRegex("/usr/(s?bin|lib/postgresql/[0-9]+/bin)/.*"));
        EXPECT_TRUE(QFileInfo(path).isExecutable());
    }
}

/// The packages that `package` brings along, `depth` steps deep.
QStringList pulledIn(const QString& package, int depth)
{
    // Depth 1 gives the direct dependencies, and each further step adds theirs; at 0 the recursion
    // ends with an empty list.
    QStringList all;
    if (depth == 0)
        return all;
    const QString needs =
        QString::fromUtf8(runTool("dpkg-query", {"-W", "-f", "${Depends},${Pre-Depends}", package}));
    // Splitting at bars as well as commas counts every alternative as brought along, whichever one
    // is installed.
    for (const QString& alternative : needs.split(QRegularExpression("[,|]"), Qt::SkipEmptyParts)) {
        // Cuts off the version and then the architecture: "perl:any (>= 5.36)" becomes "perl:any "
        // and then "perl".
        const QString name = alternative.section('(', 0, 0).section(':', 0, 0).trimmed();
        if (!name.isEmpty() && !all.contains(name))
            all << name << pulledIn(name, depth - 1);
    }
    return all;
}

/// The packages that installed `path`, also where the package names it in /bin rather than /usr/bin.
QStringList owners(const QString& path)
{
    // The second name turns /usr/bin/x into /bin/x. The first one that dpkg knows settles the
    // answer.
    for (const QString& named : {path, QString(path).replace(QRegularExpression("^/usr/"), "/")}) {
        try {
            QStringList found;
            for (const QString& line : QString::fromUtf8(runTool("dpkg-query", {"-S", named})).split('\n')) {
                // dpkg answers "package: path", with several owners separated by commas before the
                // colon. Lines about diversions have another form and would yield a false package
                // name.
                if (!line.isEmpty() && !line.startsWith("diversion by"))
                    found << line.section(':', 0, 0).split(", ");
            }
            return found;
        } catch (const Error&) {
            // No package names it so; try the other way.
        }
    }
    return {};
}

TEST(OutsidePrograms, EachComesFromThePackageThatTheTableNamesOrOneThatThePackageBringsAlong)
{
    for (const auto& [program, package] : outsidePrograms()) {
        SCOPED_TRACE(program.toStdString());
        // A link, such as one of the alternatives, leads to the file that a package installed.
        const QStringList found = owners(QFileInfo(outsideProgram(program)).canonicalFilePath());
        ASSERT_THAT(found, testing::Not(testing::IsEmpty()));
        // The file may belong to a dependency of the named package, so three levels of
        // dependencies count as well.
        const QStringList along = QStringList{package} + pulledIn(package, 3);
        EXPECT_TRUE(std::ranges::any_of(found, [&](const QString& owner) { return along.contains(owner); }))
            << found.join(", ").toStdString() << " installed it, not " << package.toStdString();
    }
}

TEST(OutsidePrograms, OneOfTheSameNameEarlierOnTheSearchPathIsPassedOver)
{
    const QString folder = scratchFolder();
    replaceFile(folder + "/identify", "#!/bin/sh\necho impostor\n");
    // The script has to be executable, or a search along PATH would skip it anyway and the test
    // would prove nothing.
    QFile::setPermissions(folder + "/identify", QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Puts the search path back however the test ends, since later tests in the same process share
    // it.
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", folder.toUtf8() + ':' + path);
    EXPECT_THAT(runTool("identify", {"-version"}).toStdString(), HasSubstr("ImageMagick"));
}

} // namespace
} // namespace orvand
