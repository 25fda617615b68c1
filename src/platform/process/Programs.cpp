#include "platform/process/Programs.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace orvand {

namespace {

/// A bare name is looked for on the PATH and inherits the current folder.
void prepare(QProcess& process, const QString& program, const QStringList& arguments)
{
    const bool hasFolder = program.contains('/');
    const QFileInfo file(program);
    process.setProgram(hasFolder ? file.absoluteFilePath() : program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    if (hasFolder)
        process.setWorkingDirectory(file.absolutePath());
}

bool runsAsProgram(const QMimeType& type)
{
    static const QStringList types{"application/x-executable",     "application/x-sharedlib",
                                   "application/x-desktop",        "application/x-ms-dos-executable",
                                   "application/x-ms-shortcut",    "application/x-msi",
                                   "application/x-mswinurl",       "application/x-java-archive",
                                   "application/x-java-jnlp-file", "application/vnd.debian.binary-package",
                                   "application/vnd.flatpak.ref"};
    return std::ranges::any_of(types, [&](const QString& name) { return type.inherits(name); });
}

} // namespace

bool startProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    prepare(process, program, arguments);
    return process.startDetached();
}

int RunAndWait(const QString& program, const QStringList& arguments)
{
    QProcess process;
    prepare(process, program, arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted(-1))
        return 1;
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ended =
        process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    return ended ? process.exitCode() : 1;
}

bool isExecutableOrLauncher(const QString& path)
{
    // The execute bit says nothing here: shared picture folders are often mounted with it set on
    // every file.
    static const QStringList suffixes{"bat", "cmd", "com", "hta", "lnk", "pif", "ps1", "scr", "vbs", "wsf"};
    const QFileInfo file(path);
    if (file.isDir())
        return false;
    if (QFile content(path); content.open(QIODevice::ReadOnly) && content.read(2) == "#!")
        return true;
    const QMimeDatabase types;
    return suffixes.contains(file.suffix(), Qt::CaseInsensitive) ||
           runsAsProgram(types.mimeTypeForFile(file, QMimeDatabase::MatchExtension)) ||
           runsAsProgram(types.mimeTypeForFile(file, QMimeDatabase::MatchContent));
}

bool shellOpen(const QString& path)
{
    const QFileInfo file(path);
    if (!(file.isFile() || file.isDir()) || isExecutableOrLauncher(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool openWebAddress(const QUrl& address)
{
    const bool isWeb = address.scheme() == "http" || address.scheme() == "https";
    return isWeb && address.isValid() && !address.host().isEmpty() && QDesktopServices::openUrl(address);
}

} // namespace orvand
