/*
 * Resolves a program name to an absolute path in three steps, each of which throws UnlistedProgram
 * when it fails. The table of outside programs gives the package for the name, the package list
 * must hold that package under [run] or [test], and the file must then exist in one of a few fixed
 * folders. Both text files are read anew at each call, so nothing is cached.
 */
#include "support/platform/OutsidePrograms.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orvand {

namespace {

/// PostgreSQL keeps its server's tools in a folder of each version; the newest serves.
QString postgresTools()
{
    QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted as numbers: as text, "9" would come after "15" and be taken for the newest.
    std::ranges::sort(versions, {}, [](const QString& version) { return version.toInt(); });
    return versions.isEmpty() ? QString() : "/usr/lib/postgresql/" + versions.last() + "/bin";
}

/// The packages of the groups that a machine for the tests installs.
QStringList listedForTests(const QString& packageList)
{
    QFile file(packageList);
    if (!file.open(QIODevice::ReadOnly))
        throw UnlistedProgram("cannot read the package list " + packageList.toStdString());
    QStringList listed;
    bool wanted = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString entry = line.trimmed();
        // Each header switches the state for the lines below it, so a group with another name ends
        // the collecting until the next [run] or [test]. Lines before the first header are
        // skipped.
        if (entry.startsWith('['))
            wanted = entry == "[run]" || entry == "[test]";
        else if (wanted && !entry.isEmpty() && !entry.startsWith('#'))
            listed << entry;
    }
    return listed;
}

} // namespace

QList<std::pair<QString, QString>> outsidePrograms()
{
    // A table of its own, which the check of the installed program reads too.
    QFile file(ORVAND_OUTSIDE_PROGRAMS);
    if (!file.open(QIODevice::ReadOnly))
        throw UnlistedProgram("cannot read the table of outside programs " + file.fileName().toStdString());
    QList<std::pair<QString, QString>> all;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QStringList words = line.simplified().split(' ');
        // Runs of blanks count as one, so columns may be aligned. A blank line splits into one
        // empty word and is skipped, as is a line with three words.
        if (words.size() == 2 && !line.startsWith('#'))
            all.append({words[0], words[1]});
    }
    return all;
}

QString outsideProgram(const QString& name)
{
    return outsideProgram(name, ORVAND_PACKAGE_LIST);
}

QString outsideProgram(const QString& name, const QString& packageList)
{
    const auto known = outsidePrograms();
    const auto found = std::ranges::find(known, name, &std::pair<QString, QString>::first);
    const QString package = found == known.end() ? QString() : found->second;
    if (package.isEmpty())
        throw UnlistedProgram(
            name.toStdString() +
            " is not known to come from any Debian package; say which in outside-programs.txt");
    if (!listedForTests(packageList).contains(package))
        throw UnlistedProgram(name.toStdString() + " comes from the Debian package " + package.toStdString() +
                              ", which " + packageList.toStdString() +
                              " lists under neither [run] nor [test]");
    // With folders given, findExecutable() does not consult PATH; /usr/bin is searched first.
    const QString path = QStandardPaths::findExecutable(name, {"/usr/bin", "/usr/sbin", postgresTools()});
    if (path.isEmpty())
        throw UnlistedProgram(name.toStdString() + " is missing: install the Debian package " +
                              package.toStdString());
    return path;
}

} // namespace orvand
