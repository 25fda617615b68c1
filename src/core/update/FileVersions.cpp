#include "core/update/FileVersions.h"

#include "platform/version/TVersionInfo.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace orvand {

QVersionNumber parseVersion(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    const QVersionNumber version = QVersionNumber::fromString(trimmed, &end);
    return end == trimmed.size() ? version.normalized() : QVersionNumber();
}

QVersionNumber versionOf(const QString& path)
{
    if (const QVersionNumber version = parseVersion(TVersionInfo(path).ProductVersion); !version.isNull())
        return version;
    const QDateTime written = QFileInfo(path).lastModified();
    const QDate day = written.date();
    const QTime time = written.time();
    return QVersionNumber(std::clamp(day.year() - 1980, 0, 63) << 25 | day.month() << 21 | day.day() << 16 |
                          time.hour() << 11 | time.minute() << 5 | time.second() / 2);
}

} // namespace orvand
