#include "platform/process/Programs.h"

#include "platform/files/Files.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

/// What the desktop may be handed: the archive's own picture types, videos and documents, by their
/// exact type, since scripts and launchers are kinds of text, and programs kinds of binary. Drawings
/// such as SVG are left out: they may hold script, and their usual handler is a browser.
bool isShownNotRun(const QMimeType& type)
{
    static const QStringList allowed{
        "image/jpeg",
        "image/png",
        "image/bmp",
        "image/tiff",
        "image/gif",
        "image/x-tga",
        "image/vnd.zbrush.pcx",
        "image/jp2",
        "image/x-jp2-codestream",
        "application/pdf",
        "text/plain",
        "text/csv",
        "text/rtf",
        "application/rtf",
        "application/msword",
        "application/vnd.ms-excel",
        "application/vnd.ms-powerpoint",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
        "application/vnd.openxmlformats-officedocument.presentationml.presentation",
        "application/vnd.oasis.opendocument.text",
        "application/vnd.oasis.opendocument.spreadsheet",
        "application/vnd.oasis.opendocument.presentation"};
    const QString name = type.name();
    return name.startsWith("video/") || allowed.contains(name);
}

/// Every type inherits the unknown one, so content that nothing recognises would agree with any
/// name; only the plain text documents may be recognised as no more than text.
bool contentAgrees(const QMimeType& named, const QMimeType& found)
{
    if (found.isDefault())
        return false;
    if (found.name() == "text/plain")
        return named.name().startsWith("text/") && named.inherits(found.name());
    return named.inherits(found.name());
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

namespace {

/// Whether the content read from `content` may be shown under `name`.
bool isDesktopDocument(const QString& name, QIODevice& content)
{
    // The execute bit says nothing here: shared picture folders are often mounted with it set on
    // every file. The desktop goes by the name and the content both, so both must be harmless: the
    // content may be the named type or a general form of it (a zip for an office document), nothing
    // else. A suffix that names no known type may mean a program to some desktop.
    if (content.peek(2) == "#!")
        return false;
    const QMimeDatabase types;
    const QMimeType found = types.mimeTypeForData(&content);
    const QMimeType named = QFileInfo(name).suffix().isEmpty()
                                ? found
                                : types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return isShownNotRun(named) && contentAgrees(named, found);
}

/// The file opened once, if it is a plain file: what is checked and what is copied are then the same
/// bytes, whatever someone puts under its name meanwhile.
std::unique_ptr<QFile> openPlainFile(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    auto file = std::make_unique<QFile>();
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return nullptr;
    }
    return file;
}

/// Copies in the kernel where it can, so that a video is not read through the program.
bool copyContent(int from, int to)
{
    for (;;) {
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (copied == 0)
            return true;
        if (copied > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
        break;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = ::write(to, buffer + written, size_t(got - written));
            if (put < 0 && errno != EINTR)
                return false;
            written += std::max<ssize_t>(put, 0);
        }
    }
}

constexpr auto kCopyPrefix = "visa-";
/// How long the desktop's program has to read a copy before the next one takes it away.
constexpr auto kCopyLife = std::chrono::hours(1);

/// Copies handed over long ago: the program that they were for has read them by now.
void removeOldCopies()
{
    const QDir folder(temporaryFolder());
    const QDateTime before =
        QDateTime::currentDateTimeUtc().addSecs(-std::chrono::seconds(kCopyLife).count());
    for (const QFileInfo& copy :
         folder.entryInfoList({QString(kCopyPrefix) + '*'}, QDir::Dirs | QDir::NoSymLinks))
        if (copy.lastModified().toUTC() < before)
            QDir(copy.filePath()).removeRecursively();
}

/// A copy under the same name in a folder of its own in the private temporary folder, written from
/// the descriptor that was opened. Nothing, and no folder, when it cannot be made whole.
std::optional<QString> privateCopy(const QString& path, QFile& content)
{
    QByteArray folder = QFile::encodeName(temporaryFolder() + '/' + kCopyPrefix + "XXXXXX");
    if (!::mkdtemp(folder.data()))
        return std::nullopt;
    const QString copy = QFile::decodeName(folder) + '/' + QFileInfo(path).fileName();
    const int target =
        ::open(QFile::encodeName(copy), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0400);
    bool whole =
        target >= 0 && ::lseek(content.handle(), 0, SEEK_SET) == 0 && copyContent(content.handle(), target);
    if (target >= 0 && ::close(target) != 0)
        whole = false;
    if (!whole) {
        QDir(QFile::decodeName(folder)).removeRecursively();
        return std::nullopt;
    }
    return copy;
}

} // namespace

bool isDesktopDocument(const QString& path)
{
    const auto content = openPlainFile(path);
    return content && isDesktopDocument(path, *content);
}

bool shellOpen(const QString& path)
{
    const QFileInfo file(path);
    if (file.isDir())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    removeOldCopies();
    // The desktop is handed a copy, and the copy is what is checked: the file in a shared folder could
    // be swapped for a program, or rewritten in place, between the check and the moment that the
    // desktop reads it; only this user can change the copy.
    const auto content = openPlainFile(path);
    const auto copy = content ? privateCopy(path, *content) : std::nullopt;
    if (!copy)
        return false;
    const auto copied = openPlainFile(*copy);
    if (!copied || !isDesktopDocument(*copy, *copied)) {
        QDir(QFileInfo(*copy).path()).removeRecursively();
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(*copy));
}

bool openWebAddress(const QUrl& address)
{
    const bool isWeb = address.scheme() == "http" || address.scheme() == "https";
    return isWeb && address.isValid() && !address.host().isEmpty() && QDesktopServices::openUrl(address);
}

} // namespace orvand
