#include "platform/process/Programs.h"

#include "platform/files/Files.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

#include <memory>
#include <optional>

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

/// A copy under the same name in a folder of its own in the private temporary folder, written from
/// the descriptor that was checked. Nothing when it cannot be made whole.
std::optional<QString> privateCopy(const QString& path, QFile& content)
{
    QByteArray folder = QFile::encodeName(temporaryFolder() + "/visa-XXXXXX");
    if (!::mkdtemp(folder.data()))
        return std::nullopt;
    const QString copy = QFile::decodeName(folder) + '/' + QFileInfo(path).fileName();
    QFile target(copy);
    if (!content.seek(0) || !target.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner))
        return std::nullopt;
    for (QByteArray piece; !(piece = content.read(1 << 20)).isEmpty();) {
        if (target.write(piece) != piece.size())
            return std::nullopt;
    }
    if (content.error() != QFileDevice::NoError || !target.flush())
        return std::nullopt;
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
    // The desktop is handed a copy: the file in a shared folder could be swapped for a program between
    // the check and the moment that the desktop reads it.
    const auto content = openPlainFile(path);
    if (!content || !isDesktopDocument(path, *content))
        return false;
    const auto copy = privateCopy(path, *content);
    return copy && QDesktopServices::openUrl(QUrl::fromLocalFile(*copy));
}

bool openWebAddress(const QUrl& address)
{
    const bool isWeb = address.scheme() == "http" || address.scheme() == "https";
    return isWeb && address.isValid() && !address.host().isEmpty() && QDesktopServices::openUrl(address);
}

} // namespace orvand
