#include "imaging/codecs/LostDetail.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace orvand {
namespace {

/// Enough of a file for the main header of its codestream, which comes before any tile.
constexpr qint64 kHeaderBytes = 64 * 1024;

quint16 bigWord(QByteArrayView bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.data() + at);
}

/// The coding style's transformation: 0 is the 9-7 wavelet, whose rounding cannot be undone.
bool irreversibleCodestream(QByteArrayView bytes)
{
    constexpr char kStartOfCodestream[] = "\xFF\x4F\xFF\x51";
    constexpr quint16 kCodingStyle = 0xFF52, kStartOfTile = 0xFF90;
    constexpr qsizetype kTransformationOffset = 13;
    qsizetype at = bytes.indexOf(QByteArrayView(kStartOfCodestream));
    if (at < 0)
        return false;
    for (at += 2; at + 4 <= bytes.size();) {
        const quint16 marker = bigWord(bytes, at);
        if (marker == kStartOfTile)
            return false;
        if (marker == kCodingStyle)
            return at + kTransformationOffset < bytes.size() && bytes[at + kTransformationOffset] == 0;
        at += 2 + bigWord(bytes, at + 2);
    }
    return false;
}

/// Compression 6 and 7 of the first directory are the old and the new JPEG. The directory often
/// follows the pixels, so it is read where the header says.
bool jpegTiff(QFile& file)
{
    const QByteArray header = file.read(8);
    const bool little = header.startsWith(QByteArrayView("II*\0", 4));
    if (header.size() < 8 || (!little && !header.startsWith(QByteArrayView("MM\0*", 4))))
        return false;
    const auto word = [&](const char* at) {
        return little ? qFromLittleEndian<quint16>(at) : qFromBigEndian<quint16>(at);
    };
    const auto number = [&](const char* at) {
        return little ? qFromLittleEndian<quint32>(at) : qFromBigEndian<quint32>(at);
    };
    constexpr quint16 kCompression = 259, kShort = 3;
    constexpr qsizetype kEntry = 12;
    if (!file.seek(number(header.data() + 4)))
        return false;
    const QByteArray count = file.read(2);
    if (count.size() < 2)
        return false;
    const QByteArray entries = file.read(word(count.data()) * kEntry);
    for (qsizetype at = 0; at + kEntry <= entries.size(); at += kEntry) {
        const char* entry = entries.data() + at;
        if (word(entry) == kCompression) {
            const quint32 value = word(entry + 2) == kShort ? word(entry + 8) : number(entry + 8);
            return value == 6 || value == 7;
        }
    }
    return false;
}

} // namespace

bool hasLostDetail(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == "JPG" || suffix == "JPEG")
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (suffix == "JP2" || suffix == "J2K")
        return irreversibleCodestream(file.read(kHeaderBytes));
    if (suffix == "TIF" || suffix == "TIFF")
        return jpegTiff(file);
    return false;
}

} // namespace orvand
