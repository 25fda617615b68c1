/*
 * Keeps the entries of one open archive in memory and rewrites the whole file for each change. A
 * changing method works on a copy of the entries and hands it to commit, which writes the file and
 * opens it again, so the entries in memory stay as they were if packing or writing throws. Entries
 * are found by their key, path plus name, compared by sameKey. An archive counts as open while its
 * name is not empty, so CreateArchive or OpenArchive must come before the other operations.
 */
#include "imaging/pack/TPackArchive.h"

#include "platform/Error.h"
#include "platform/compression/Crc32.h"
#include "platform/files/Files.h"
#include "platform/files/SystemErrors.h"
#include "platform/text/Ansi.h"

#include <QDir>
#include <QFileInfo>

namespace orvand {

namespace {

constexpr char kExists[] = "File already exists";
constexpr char kNotFound[] = "File not found in archive";
constexpr char kNoFolder[] = "Unable to create destination path";
constexpr char kCorrupt[] = "File (%1) is corrupt";
constexpr char kBadChecksum[] = "File (%1) failed CRC check";

/// Archives hold backslashes, whichever system wrote them.
QString inStoredForm(QString name)
{
    return name.replace('/', '\\');
}

// Without a colon indexOf gives -1, so the cut starts at 0 and the path stays whole.
QString withoutDrive(const QString& path)
{
    return path.mid(path.indexOf(':') + 1);
}

// `C:/pics/a.jpg` gives the name `a.jpg` and the path `C:\pics\`. Without a separator nameStart is
// 0 and the path is empty.
TPackFileRec splitName(const QString& fileName)
{
    const QString stored = inStoredForm(fileName);
    const qsizetype nameStart = stored.lastIndexOf('\\') + 1;
    return {stored.mid(nameStart), stored.left(nameStart)};
}

QString keyOf(const TPackFileRec& record)
{
    return record.path + record.name;
}

/// Only ASCII letters are compared without regard to case.
bool sameKey(const QString& a, const QString& b)
{
    // QByteArray::toLower changes only A to Z, which is why the comparison is made on bytes and
    // not on QString.
    return toAnsi(inStoredForm(a)).toLower() == toAnsi(inStoredForm(b)).toLower();
}

/// Removes and returns the first of `files` whose key names the record.
std::optional<QString> takeMatch(QStringList& files, const TPackFileRec& record,
                                 const std::function<QString(const QString&)>& key)
{
    for (qsizetype index = 0; index < files.size(); ++index) {
        // Only one name is taken per call, so a name listed twice can serve two entries with the
        // same key.
        if (sameKey(key(files[index]), keyOf(record)))
            return files.takeAt(index);
    }
    return std::nullopt;
}

QString unableToOpen(const QString& fileName)
{
    return QString("Unable to open file (%1)").arg(fileName);
}

QByteArray readSource(const QString& fileName)
{
    try {
        return readFile(fileName);
    } catch (const Error&) {
        throw Error(unableToOpen(fileName));
    }
}

void AddFolderToList(const QString& folder, QStringList& files)
{
    // Links to folders are left out, since a link to a parent folder would make the recursion
    // endless.
    const QDir directory(folder);
    for (const QString& name :
         directory.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        AddFolderToList(directory.filePath(name), files);
    for (const QString& name : directory.entryList(QDir::Files | QDir::Hidden))
        files.append(directory.filePath(name));
}

/// The stored folder as a path below the destination, whatever the archive says.
QString safeSubfolder(const QString& storedPath)
{
    QString folder;
    // Each part is made harmless on its own and joined with a leading slash: `C:\pics\old\`
    // becomes `/pics/old`, and an empty path stays empty.
    for (const QString& part : withoutDrive(inStoredForm(storedPath)).split('\\', Qt::SkipEmptyParts))
        folder += '/' + safePathComponent(part);
    return folder;
}

} // namespace

void TPackArchive::CreateArchive(const QString& fileName)
{
    // Closing comes first, so an empty or already existing name leaves no archive open.
    CloseArchive();
    if (fileName.isEmpty())
        return;
    if (QFileInfo::exists(fileName))
        throw Error(kExists);
    name_ = fileName;
    if (OnArchiveOpened)
        OnArchiveOpened();
}

bool TPackArchive::OpenArchive(const QString& fileName)
{
    CloseArchive();
    if (fileName.isEmpty())
        return false;
    if (!QFileInfo::exists(fileName))
        throw Error("Archive file not found");
    // name_ is set only after parsing succeeds; if reading or parsing throws, the archive stays
    // closed.
    entries_ = parsePackArchive(readSource(fileName));
    name_ = fileName;
    report("Extracting archive registry", 100);
    // The handler may already use the open archive. If it throws, the archive is closed again and
    // the caller gets one uniform error.
    try {
        if (OnArchiveOpened)
            OnArchiveOpened();
    } catch (const std::exception&) {
        CloseArchive();
        throw Error("Unable to read archive file list");
    }
    report(name_, 0);
    return true;
}

void TPackArchive::CloseArchive()
{
    name_.clear();
    entries_.clear();
    report({}, 0);
}

int TPackArchive::FileCount() const
{
    requireOpen();
    return static_cast<int>(entries_.size());
}

TPackFileRec TPackArchive::GetFileItem(int index) const
{
    return entryAt(index).record;
}

int TPackArchive::FileInArchive(const QString& fileName) const
{
    // With SavePaths the drive is dropped before the search. Otherwise the name is compared as
    // given, so an entry with a path is found only by path and name together.
    return indexOfKey(SavePaths ? keyFor(fileName) : fileName);
}

void TPackArchive::AddFile(const QString& fileName)
{
    requireOpen();
    AddStream(fileName, readSource(fileName));
}

void TPackArchive::AddStream(const QString& fileName, const QByteArray& content)
{
    // Without SavePaths the key is the bare name, so `a\x.jpg` and `b\x.jpg` collide here. The
    // search also throws when no archive is open.
    if (indexOfKey(keyFor(fileName)) >= 0)
        throw Error(kExists);
    commit(entries_ + QList{packed(recordFor(fileName), fileName, content)});
}

void TPackArchive::AddFiles(QStringList& files)
{
    requireOpen();
    expandFolders(files);
    const auto log = [this](const QString& message) {
        if (OnErrorLogged)
            OnErrorLogged(message);
    };
    // All files are gathered in this copy and committed once, so the archive is rewritten a single
    // time however long the list is.
    QList<PackEntry> entries = entries_;
    // The caller's list is emptied before the loop, while the loop runs over the old content.
    for (const QString& file : std::exchange(files, {})) {
        const TPackFileRec record = recordFor(file);
        if (std::ranges::any_of(entries,
                                [&](const PackEntry& e) { return sameKey(keyOf(e.record), keyOf(record)); }))
            log(file + " already exists in the archive");
        try {
            entries.append(packed(record, file, readSource(file)));
        } catch (const Error&) {
            log(unableToOpen(file));
        }
    }
    commit(entries);
}

void TPackArchive::UpdateFile(const QString& fileName, int index)
{
    // The index must be that of the first entry with this key, which catches an index that went
    // stale after another change.
    if (requireKey(keyFor(fileName)) != index)
        throw Error(kNotFound);
    UpdateStream(fileName, readSource(fileName));
}

void TPackArchive::UpdateStream(const QString& fileName, const QByteArray& content)
{
    QList<PackEntry> entries = entries_;
    // Indexing detaches the copy from entries_, so the assignment below leaves the open archive's
    // own list alone. The record passed on keeps the entry's name and path.
    PackEntry& entry = entries[requireKey(keyFor(fileName))];
    entry = packed(entry.record, fileName, content);
    commit(entries);
}

void TPackArchive::UpdateFiles(QStringList& files)
{
    requireOpen();
    expandFolders(files);
    QList<PackEntry> entries = entries_;
    // Names without a matching entry stay in `files`. Unlike in AddFiles, a file that cannot be
    // read throws, and nothing is written.
    for (PackEntry& entry : entries) {
        if (const auto file =
                takeMatch(files, entry.record, [this](const QString& name) { return keyFor(name); }))
            entry = packed(entry.record, *file, readSource(*file));
    }
    commit(entries);
}

void TPackArchive::DeleteFiles(QStringList& files)
{
    requireOpen();
    QList<PackEntry> kept;
    for (const PackEntry& entry : std::as_const(entries_)) {
        // The names are matched with their folders whatever SavePaths says; only a drive is
        // dropped. Names that match nothing stay in `files`.
        if (!takeMatch(files, entry.record, withoutDrive))
            kept.append(entry);
    }
    commit(kept);
}

// An unknown name is silently ignored. Only the record changes; the packed data and its checksum
// are reused as they are.
void TPackArchive::RenameFileByName(const QString& original, const QString& newName)
{
    const int index = FileInArchive(original);
    if (index < 0)
        return;
    const TPackFileRec parts = splitName(newName);
    QList<PackEntry> entries = entries_;
    entries[index].record.name = parts.name;
    entries[index].record.path = parts.path.isEmpty() ? "\\" : parts.path;
    commit(entries);
}

void TPackArchive::ExtractAll(const QString& destination)
{
    // The first entry that fails ends the loop with an exception, and files already extracted
    // remain. A replacement refused by OnReplaceFile merely skips that entry.
    for (int index = 0; index < FileCount(); ++index)
        extractFile(destination, index, true, kCorrupt);
    report(name_, 0);
}

void TPackArchive::ExtractFileByIndex(const QString& destination, int index)
{
    // Checked first, because a closed archive has no entries and would otherwise be reported as an
    // index out of bounds.
    requireOpen();
    // Without ExtractWithPath the destination must already exist; it is not created.
    extractFile(destination, index, ExtractWithPath, kBadChecksum);
    report(name_, 0);
}

void TPackArchive::ExtractFileByName(const QString& destination, const QString& fileName)
{
    extractFile(destination, requireKey(fileName), true, kBadChecksum);
    report(name_, 0);
}

void TPackArchive::ExtractStreamByIndex(QIODevice& out, int index)
{
    requireOpen();
    // The content is complete and checked before the first byte is written, so a corrupt entry
    // leaves `out` untouched.
    const QByteArray content = unpacked(index, kBadChecksum);
    if (out.write(content) != content.size())
        throw Error(systemErrorText(out.errorString()));
    if (OnStreamExtracted)
        OnStreamExtracted(keyOf(entryAt(index).record));
    report(name_, 0);
}

void TPackArchive::ExtractStreamByName(QIODevice& out, const QString& fileName)
{
    ExtractStreamByIndex(out, requireKey(fileName));
}

void TPackArchive::requireOpen() const
{
    if (name_.isEmpty())
        throw Error("No archive is currently open");
}

void TPackArchive::report(const QString& message, int percentage) const
{
    if (OnProgress)
        OnProgress(message, percentage);
}

// The reference points into entries_ and is good only until the archive is closed or committed.
const PackEntry& TPackArchive::entryAt(int index) const
{
    if (index < 0 || index >= entries_.size())
        throw Error("Index out of bounds");
    return entries_[index];
}

int TPackArchive::indexOfKey(const QString& key) const
{
    // FileCount throws when no archive is open, so searches need no check of their own.
    for (int index = 0; index < FileCount(); ++index) {
        if (sameKey(keyOf(entries_[index].record), key))
            return index;
    }
    return -1;
}

int TPackArchive::requireKey(const QString& key) const
{
    const int index = indexOfKey(key);
    if (index < 0)
        throw Error(kNotFound);
    return index;
}

TPackFileRec TPackArchive::recordFor(const QString& fileName) const
{
    TPackFileRec record = splitName(fileName);
    record.path = SavePaths ? withoutDrive(record.path) : QString();
    return record;
}

QString TPackArchive::keyFor(const QString& fileName) const
{
    return keyOf(recordFor(fileName));
}

PackEntry TPackArchive::packed(const TPackFileRec& record, const QString& source,
                               const QByteArray& content) const
{
    report("Updating " + source, 0);
    // Name and path come from the record; packContent fills in sizes, checksum, status and level.
    // The start is settled when the archive is built.
    PackEntry entry{record};
    packContent(entry, content, CompressionLevel);
    report("Updating " + source, 100);
    return entry;
}

void TPackArchive::expandFolders(QStringList& files) const
{
    // Collected apart, because appending to `files` while removeIf walks through it would disturb
    // the walk. Folders are removed even when RecursePaths is off, and their files follow the
    // plain ones.
    QStringList found;
    files.removeIf([&](const QString& item) {
        const bool isFolder = QFileInfo(item).isDir();
        if (isFolder && RecursePaths)
            AddFolderToList(item, found);
        return isFolder;
    });
    files += found;
}

void TPackArchive::commit(const QList<PackEntry>& entries)
{
    report("Writing archive registry", 100);
    replaceFile(name_, buildPackArchive(entries, CompressionLevel));
    // The copy is needed: OpenArchive takes a reference and clears name_ first, so name_ itself
    // would arrive empty. Reopening also runs OnArchiveOpened after each change.
    OpenArchive(QString(name_));
}

QByteArray TPackArchive::unpacked(int index, const char* crcFailure) const
{
    const PackEntry& entry = entryAt(index);
    report("Extracting " + entry.record.name, 0);
    const QByteArray content = unpackContent(entry, index);
    // The recorded CRC is that of the unpacked content, so it can be compared only after
    // inflation.
    if (CheckCRC && crc32Of(content) != entry.record.CRC)
        throw Error(QString(crcFailure).arg(index));
    report("Extracting " + entry.record.name, 100);
    return content;
}

void TPackArchive::extractFile(const QString& destination, int index, bool createFolder,
                               const char* crcFailure)
{
    const TPackFileRec record = GetFileItem(index);
    const QString folder = destination + (ExtractWithPath ? safeSubfolder(record.path) : QString());
    const auto made = [&] {
        try {
            makeFolder(folder);
            return true;
        } catch (const Error&) {
            return false;
        }
    };
    // An empty destination is refused, since an appended subfolder such as `/pics` would then
    // start at the root.
    if (destination.isEmpty() || !(createFolder ? made() : QFileInfo(folder).isDir()))
        throw Error(kNoFolder);
    const QString wanted = QDir(folder).filePath(extractedName(record));
    const std::optional<QString> existing = findFileIgnoringCase(wanted);
    // Asked before unpacking, so a refusal costs no work. An existing file that differs only in
    // case is replaced under its present name.
    if (existing && OnReplaceFile && !OnReplaceFile(*existing))
        return;
    replaceFile(existing.value_or(wanted), unpacked(index, crcFailure));
    if (OnFileExtracted)
        OnFileExtracted(destination + record.name);
}

} // namespace orvand
