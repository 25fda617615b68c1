/*
 * Ranks a device's items by the number in their file names, and stores transferred bytes as a
 * temporary file. An item id is cut to its last component first, so digits in folder names affect
 * neither the ranking nor the stem.
 */
#include "acquisition/wia/WiaItems.h"

#include "acquisition/wia/WiaDeviceManager.h"
#include "core/util/FileSearch.h"
#include "platform/files/Files.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace orvand {

namespace {

QString fileNamePart(const QString& itemId)
{
    static const QRegularExpression separator(R"([/\\:])");
    // Without a separator lastIndexOf gives -1, so mid(0) keeps the whole id.
    return itemId.mid(itemId.lastIndexOf(separator) + 1);
}

} // namespace

qint64 GetFirstNumber(const QString& text)
{
    static const QRegularExpression digits("[0-9]+");
    const QString run = digits.match(text).captured();
    bool fits = false;
    const qint64 number = run.toLongLong(&fits);
    // An empty run also fails to convert, but yields 0; only an overflowing one becomes the
    // maximum.
    return fits || run.isEmpty() ? number : std::numeric_limits<qint64>::max();
}

QString newestItem(const QStringList& itemIds)
{
    QString newest;
    qint64 best = 0;
    for (const QString& id : itemIds) {
        // Strictly greater: the first of equal numbers wins, and an item numbered 0 is never
        // chosen.
        if (const qint64 number = GetFirstNumber(fileNamePart(id)); number > best) {
            best = number;
            newest = id;
        }
    }
    return newest;
}

QString temporaryStem(const QString& itemId)
{
    return "FromWIA-" + QFileInfo(fileNamePart(itemId)).completeBaseName().left(60);
}

QString saveTransferred(const WiaImageFile& file, const QString& stem)
{
    for (int copy = 1;; ++copy) {
        const QString name =
            stem + (copy == 1 ? QString() : QString("_%1").arg(copy)) + '.' + file.FileExtension.left(10);
        const QString path = GetTempDirectory() + safePathComponent(name);
        // A name taken between the test and the creation leads to the next one: stem.jpg, then
        // stem_2.jpg.
        if (!QFileInfo::exists(path) && createFileExclusively(path, file.bytes))
            return path;
    }
}

bool isVideoItem(const QString& path)
{
    return path.endsWith(".AVI", Qt::CaseInsensitive) || path.endsWith(".MPG", Qt::CaseInsensitive);
}

} // namespace orvand
