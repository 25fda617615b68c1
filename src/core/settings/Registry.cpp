/*
 * Keeps text and binary values in one INI file per root, with the last parsed copy of each file
 * held in memory. Reads go through readValue, which parses the file again when its stamp has
 * changed. Writes and deletions go through rewrite, which loads the file afresh under a lock,
 * changes it, replaces it and renews the copy in memory. One mutex guards the copies and the last
 * error. It is not recursive, so the helpers that take it must not be called while it is held.
 */
#include "core/settings/Registry.h"

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/ini/IniFile.h"

#include <QFileInfo>
#include <QMutex>
#include <QScopeGuard>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvand {

namespace {

constexpr auto encoding = IniFile::Encoding::Utf8;
// These prefixes mark encoded values. Plain text that itself starts with @ is stored escaped, so
// it cannot be taken for either of them.
const QString escapedPrefix = QStringLiteral("@escaped:");
const QString binaryPrefix = QStringLiteral("@binary:");

/// Changes whenever the file is edited or replaced.
using FileStamp = std::tuple<QString, ino_t, off_t, time_t, long>;

struct Hive {
    FileStamp stamp;
    IniFile content{encoding};
};

QMutex mutex;
// Indexed by the number of the RegistryRoot, so a further root needs a larger array.
std::array<Hive, 2> hives;
QString lastError;

FileStamp stampOf(const QString& path)
{
    // Zeroed first, so a missing file gives the same stamp each time and differs from the file
    // once it exists.
    struct stat status {};
    ::stat(QFile::encodeName(path), &status);
    return {path, status.st_ino, status.st_size, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

QString sectionOf(QString key)
{
    while (key.endsWith('\\'))
        key.chop(1);
    return key.trimmed();
}

/// Value names may hold anything, INI keys may not.
QString keyOf(const QString& name)
{
    // The default value takes a bare @. A value really named @ becomes %40, so the two cannot
    // collide.
    if (name.isEmpty())
        return "@";
    QString key;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // The percent sign is escaped too, which keeps different names from giving the same key.
        // For example " a=b" becomes "%20a%3Db", while a blank inside a name stays.
        const bool blankAtEdge = name[i] == ' ' && (i == 0 || i == name.size() - 1);
        if (blankAtEdge || name[i] < ' ' || QStringView(u"%=;[@").contains(name[i]))
            key += QString::asprintf("%%%02X", name[i].unicode());
        else
            key += name[i];
    }
    return key;
}

QString readValue(RegistryRoot root, const QString& key, const QString& name)
{
    const QMutexLocker lock(&mutex);
    Hive& hive = hives[size_t(root)];
    const QString path = registryFile(root);
    // The stamp is taken before loading. If the file is replaced in between, the older stamp no
    // longer matches and the next read loads again; the other order could keep stale content.
    if (const FileStamp stamp = stampOf(path); stamp != hive.stamp) {
        try {
            hive = {stamp, IniFile::load(path, encoding)};
        } catch (const Error&) {
            // The old stamp stays in place, so the next read tries the file again.
            return {};
        }
    }
    return hive.content.value(sectionOf(key), keyOf(name));
}

/// Reads, changes and replaces the file under a lock that other processes respect too.
bool rewrite(RegistryRoot root, const std::function<bool(IniFile&)>& change)
{
    const QMutexLocker lock(&mutex);
    const QString path = registryFile(root);
    const QString folder = QFileInfo(path).absolutePath();
    try {
        const bool machine = root == RegistryRoot::LocalMachine;
        makeFolder(folder, machine ? 0755 : 0700);
        // The lock is on the folder because the file itself is replaced, and a lock on it would
        // stay with the old one. Closing the descriptor releases it.
        const int folderLock = ::open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const auto unlock = qScopeGuard([&] { ::close(folderLock); });
        ::flock(folderLock, LOCK_EX);

        // Loaded from disk, not taken from the copy in memory, so that values written meanwhile by
        // another process are kept.
        IniFile content = IniFile::load(path, encoding);
        if (!change(content))
            return false;
        // The machine's file names programs that other users will run, so only its owner may write it.
        // The user's file names the recent patients, so it is the user's alone.
        if (machine)
            replaceFile(path, content.toBytes(), 0644);
        else
            replaceOwnFile(path, content.toBytes());
        // Stored with the new file's stamp, which spares the next read from parsing what was just
        // written.
        hives[size_t(root)] = {stampOf(path), content};
        return true;
    } catch (const Error& error) {
        lastError = error.message();
        return false;
    }
}

bool writeValue(RegistryRoot root, const QString& key, const QString& name, const QString& stored)
{
    // An unchanged value causes no rewrite. An empty one is written regardless, since readValue
    // also returns empty for a missing value and cannot tell the two apart.
    if (!stored.isEmpty() && readValue(root, key, name) == stored)
        return true;
    return rewrite(root, [&](IniFile& content) {
        content.setValue(sectionOf(key), keyOf(name), stored);
        return true;
    });
}

} // namespace

QString registryFile(RegistryRoot root)
{
    // The user's own folder comes first in this list.
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    return folders.value(root == RegistryRoot::CurrentUser ? 0 : 1, "/etc/xdg") + "/orvand/settings.ini";
}

QString ReadRegistryString(RegistryRoot root, const QString& key, const QString& name)
{
    const QString stored = readValue(root, key, name);
    return stored.startsWith(escapedPrefix)
               ? QUrl::fromPercentEncoding(stored.mid(escapedPrefix.size()).toUtf8())
               : stored;
}

bool WriteRegistryString(RegistryRoot root, const QString& key, const QString& name, const QString& value)
{
    // Line breaks would split the INI line. So "@home" is stored as "@escaped:%40home", and a line
    // feed as %0A.
    const bool plain = !value.startsWith('@') && !value.contains('\r') && !value.contains('\n');
    return writeValue(root, key, name, plain ? value : escapedPrefix + QUrl::toPercentEncoding(value, " "));
}

QByteArray ReadRegistryBinary(RegistryRoot root, const QString& key, const QString& name)
{
    const QString stored = readValue(root, key, name);
    return stored.startsWith(binaryPrefix)
               ? QByteArray::fromBase64(stored.mid(binaryPrefix.size()).toLatin1())
               : QByteArray();
}

bool WriteRegistryBinary(RegistryRoot root, const QString& key, const QString& name, const QByteArray& value)
{
    return writeValue(root, key, name, binaryPrefix + value.toBase64());
}

bool DeleteRegistryKey(RegistryRoot root, const QString& parentKey, const QString& subKey)
{
    const QString section = sectionOf(parentKey) + '\\' + sectionOf(subKey);
    const auto isBelow = [&](const QString& name) {
        // The closing backslash matters: below "A\B" comes "A\B\C" but not "A\BC".
        return name.startsWith(section + '\\', Qt::CaseInsensitive);
    };
    // Without a file there is nothing to delete, and rewrite would create the folder. A refusal
    // inside the change leaves file and last error untouched.
    return QFileInfo::exists(registryFile(root)) && rewrite(root, [&](IniFile& content) {
               return std::ranges::none_of(content.sections(), isBelow) && content.removeSection(section);
           });
}

QString lastRegistryError()
{
    const QMutexLocker lock(&mutex);
    return lastError;
}

} // namespace orvand
