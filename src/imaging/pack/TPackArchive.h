#pragma once
// An archive of zlib-compressed files. Every change writes a whole new archive beside the old one
// and renames it into place, and so does every extraction, so a failure never costs a file.

#include "imaging/pack/PackFormat.h"

#include <QStringList>

#include <functional>

class QIODevice;

namespace orvand {

using TProgressEvent = std::function<void(const QString& message, int percentage)>;

class TPackArchive {
public:
    TFileCompressionLevel CompressionLevel = TFileCompressionLevel::fcDefault;
    bool ExtractWithPath = false;
    bool CheckCRC = false;
    bool SavePaths = false;
    bool RecursePaths = false;

    /// Answers whether an existing file may be replaced; without a handler it is.
    std::function<bool(const QString& fileName)> OnReplaceFile;
    std::function<void(const QString& fileName)> OnFileExtracted;
    std::function<void(const QString& fileName)> OnStreamExtracted;
    std::function<void(const QString& message)> OnErrorLogged;
    std::function<void()> OnArchiveOpened;
    TProgressEvent OnProgress;

    /// Names a new archive; its file appears with the first entry.
    void CreateArchive(const QString& fileName);
    bool OpenArchive(const QString& fileName);
    void CloseArchive();

    const QString& ArchiveName() const { return name_; }
    int FileCount() const;
    TPackFileRec GetFileItem(int index) const;
    /// The first entry of that name, or -1.
    int FileInArchive(const QString& fileName) const;

    void AddFile(const QString& fileName);
    void AddStream(const QString& fileName, const QByteArray& content);
    /// The list operations remove from `files` what they have handled.
    void AddFiles(QStringList& files);
    void UpdateFile(const QString& fileName, int index);
    void UpdateStream(const QString& fileName, const QByteArray& content);
    void UpdateFiles(QStringList& files);
    void DeleteFiles(QStringList& files);
    void RenameFileByName(const QString& original, const QString& newName);

    void ExtractAll(const QString& destination);
    void ExtractFileByIndex(const QString& destination, int index);
    void ExtractFileByName(const QString& destination, const QString& fileName);
    void ExtractStreamByIndex(QIODevice& out, int index);
    void ExtractStreamByName(QIODevice& out, const QString& fileName);

private:
    void requireOpen() const;
    void report(const QString& message, int percentage) const;
    const PackEntry& entryAt(int index) const;
    int indexOfKey(const QString& key) const;
    int requireKey(const QString& key) const;
    TPackFileRec recordFor(const QString& fileName) const;
    QString keyFor(const QString& fileName) const;
    PackEntry packed(const TPackFileRec& record, const QString& source, const QByteArray& content) const;
    void expandFolders(QStringList& files) const;
    void commit(const QList<PackEntry>& entries);
    QByteArray unpacked(int index, const char* crcFailure) const;
    void extractFile(const QString& destination, int index, bool createFolder, const char* crcFailure);

    QString name_;
    QList<PackEntry> entries_;
};

} // namespace orvand
