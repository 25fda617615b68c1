#pragma once
// The bytes of a pack archive: entry data, a registry of fixed records and a trailer with a
// checksum. No number in a file is believed before it is checked against the file.

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvand {

enum class TFileStatus : quint8 { fsCompressed = 0, fsStored = 1 };
enum class TFileCompressionLevel : quint8 { fcNone = 0, fcFastest, fcDefault, fcMaximum };

/// One record of the registry.
struct TPackFileRec {
    QString name;
    QString path; ///< empty, or a folder without drive that ends in a backslash
    qint32 osize = 0;
    qint32 csize = 0;
    qint32 start = 0;
    quint32 CRC = 0;
    TFileStatus Status = TFileStatus::fsStored;
    TFileCompressionLevel CompressionLevel = TFileCompressionLevel::fcNone;
};

/// A record with the bytes that it occupies in the archive.
struct PackEntry {
    TPackFileRec record;
    QByteArray data;
};

/// Throws when the checksum or the registry is wrong.
QList<PackEntry> parsePackArchive(const QByteArray& bytes);

/// Lays the entries back to back, whatever their `start` says.
QByteArray buildPackArchive(const QList<PackEntry>& entries, TFileCompressionLevel level);

/// Gives `entry` new content, compressed only if that makes it smaller.
void packContent(PackEntry& entry, const QByteArray& content, TFileCompressionLevel level);

/// Throws, naming `index`, when the data does not give the recorded size.
QByteArray unpackContent(const PackEntry& entry, int index);

/// The bare file name that an entry is extracted under, whatever the record holds.
QString extractedName(const TPackFileRec& record);

} // namespace orvand
