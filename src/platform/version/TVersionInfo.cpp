/*
 * Finds the version line in a file's raw bytes, splits it into named fields and copies these into
 * TVersionInfo. Both constructors go through GetInfo, which overwrites every member, so one object
 * can read several files in turn. The four version parts are not read from the block but cut out
 * of FileVersion.
 */
#include "platform/version/TVersionInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <cstring>

namespace orvand {

namespace {

using Fields = QHash<QString, QString>;

std::optional<Fields> readBlock(const QString& fileName)
{
    // The mapping ends with this object, so the fields are returned as copies.
    QFile file(fileName);
    const uchar* content = file.open(QIODevice::ReadOnly) ? file.map(0, file.size()) : nullptr;
    if (!content)
        return {};
    // Joined at run time, so that this code is not mistaken for a version block.
    const QByteArray marker = QByteArray("@(#)").append("version-info").append(':');
    const void* found = memmem(content, file.size(), marker.constData(), marker.size());
    if (!found)
        return {};

    const char* begin = static_cast<const char*>(found) + marker.size();
    const char* fileEnd = reinterpret_cast<const char*>(content) + file.size();
    // The block ends at the first NUL or line break, after 4096 bytes, or at the end of the file.
    const char* end = std::find_if(begin, begin + std::min<qsizetype>(fileEnd - begin, 4096),
                                   [](char c) { return c == '\0' || c == '\r' || c == '\n'; });
    Fields fields;
    // Only the first equals sign separates: "Comments=a=b" gives "a=b". Of duplicate names the
    // last one wins.
    for (const QString& field : QString::fromUtf8(begin, end - begin).split('|'))
        fields.insert(field.section('=', 0, 0).trimmed(), field.section('=', 1).trimmed());
    return fields;
}

} // namespace

TVersionInfo::TVersionInfo() : TVersionInfo(QCoreApplication::applicationFilePath()) {}

TVersionInfo::TVersionInfo(const QString& fileName)
{
    GetInfo(fileName);
}

void TVersionInfo::GetInfo(const QString& fileName)
{
    const std::optional<Fields> block = readBlock(fileName);
    // A field that an existing block lacks becomes empty, not notAvailable.
    const auto field = [&](const char* name) { return block ? block->value(name) : QString(notAvailable); };
    CompanyName = field("CompanyName");
    FileDescription = field("FileDescription");
    FileVersion = field("FileVersion");
    Internalname = field("InternalName");
    LegalCopyright = field("LegalCopyright");
    LegalTradeMarks = field("LegalTradeMarks");
    OriginalFilename = field("OriginalFilename");
    ProductName = field("ProductName");
    ProductVersion = field("ProductVersion");
    Comments = field("Comments");
    SpecialBuild = block ? block->value("SpecialBuild") : QString();

    const QChar separator = FileVersion.contains('.') ? '.' : ',';
    const auto part = [&](int first, int last) {
        return FileVersion.contains(separator) ? FileVersion.section(separator, first, last).trimmed()
                                               : QString(notAvailable);
    };
    MajorVersion = part(0, 0);
    MinorVersion = part(1, 1);
    Release = part(2, 2);
    // Takes everything from the fourth part on.
    Build = part(3, -1);
}

int versionNumber(const QString& version)
{
    // Commas are not removed, so "4,1" gives 0.
    return QString(version).remove('.').toInt();
}

} // namespace orvand
