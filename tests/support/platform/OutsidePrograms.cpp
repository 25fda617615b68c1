#include "support/platform/OutsidePrograms.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orvand {

namespace {

/// Which package each program comes from, as Debian 12 has it.
const struct {
    const char* package;
    const char* program;
} kProviders[] = {
    {"binutils", "nm"},
    {"coreutils", "sleep"},
    {"coreutils", "chown"},
    {"coreutils", "stat"},
    {"coreutils", "touch"},
    {"cups-client", "lpadmin"},
    {"cups-client", "lpstat"},
    {"cups-daemon", "cupsd"},
    {"dash", "sh"},
    {"dbus", "dbus-daemon"},
    {"dbus", "dbus-send"},
    {"dcmtk", "dcmconv"},
    {"dcmtk", "dcmcrle"},
    {"dcmtk", "dcmdump"},
    {"dcmtk", "dcmj2pnm"},
    {"dcmtk", "dcmodify"},
    {"dcmtk", "dcmqrscp"},
    {"dcmtk", "dcmquant"},
    {"dcmtk", "dump2dcm"},
    {"dcmtk", "echoscu"},
    {"dcmtk", "movescu"},
    {"dcmtk", "storescu"},
    {"dicom3tools", "dciodvfy"},
    {"ffmpeg", "ffmpeg"},
    {"ffmpeg", "ffprobe"},
    {"imagemagick", "compare"},
    {"imagemagick", "convert"},
    {"imagemagick", "identify"},
    {"libc-bin", "iconv"},
    {"libgdcm-tools", "gdcmconv"},
    {"libgdcm-tools", "gdcmimg"},
    {"libgdcm-tools", "gdcmraw"},
    {"libopenjp2-tools", "opj_compress"},
    {"libopenjp2-tools", "opj_decompress"},
    {"libxml2-utils", "xmllint"},
    {"netpbm", "pamtogif"},
    {"netpbm", "ppmtobmp"},
    {"netpbm", "ppmtopcx"},
    {"netpbm", "ppmtotga"},
    {"openbox", "openbox"},
    {"openssl", "openssl"},
    {"orthanc", "Orthanc"},
    {"poppler-utils", "pdfimages"},
    {"poppler-utils", "pdfinfo"},
    {"poppler-utils", "pdftoppm"},
    {"poppler-utils", "pdftotext"},
    {"iproute2", "ss"},
    {"postgresql", "initdb"},
    {"postgresql", "pg_ctl"},
    {"postgresql", "pg_dump"},
    {"pulseaudio", "pulseaudio"},
    {"python3", "python3"},
    {"sane-utils", "scanimage"},
    {"speech-dispatcher", "speech-dispatcher"},
    {"tinyproxy-bin", "tinyproxy"},
    {"util-linux", "runuser"},
    {"xdotool", "xdotool"},
    {"xvfb", "Xvfb"},
};

/// PostgreSQL keeps its server's tools in a folder of each version; the newest serves.
QString postgresTools()
{
    QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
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
    QList<std::pair<QString, QString>> all;
    for (const auto& [package, program] : kProviders)
        all.append(std::pair<QString, QString>(program, package));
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
            " is not known to come from any Debian package; say which in OutsidePrograms.cpp");
    if (!listedForTests(packageList).contains(package))
        throw UnlistedProgram(name.toStdString() + " comes from the Debian package " + package.toStdString() +
                              ", which " + packageList.toStdString() +
                              " lists under neither [run] nor [test]");
    const QString path = QStandardPaths::findExecutable(name, {"/usr/bin", "/usr/sbin", postgresTools()});
    if (path.isEmpty())
        throw UnlistedProgram(name.toStdString() + " is missing: install the Debian package " +
                              package.toStdString());
    return path;
}

} // namespace orvand
