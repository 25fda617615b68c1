/*
 * Makes and checks UIDs without keeping any state between calls. New ones go under the configured
 * root if that is valid and leaves room, and otherwise become a random UUID written in decimal.
 * The UID of a kept original is instead computed from the object's own, so it can be worked out
 * again at any time.
 */
#include "records/dicom/DicomUid.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

namespace orvand {
namespace {

constexpr qsizetype kLongestUid = 64;
// Workstations share the root and the clock, so only chance keeps their UIDs apart.
constexpr qsizetype kRandomDigitsAfterTime = 10;
constexpr qsizetype kRandomDigitsAlone = 20;

// The first digit is drawn from 1 to 9, since the result is a whole component and may not start
// with zero.
QString randomDigits(qsizetype count)
{
    QString digits;
    while (digits.size() < count)
        digits += QString::number(QRandomGenerator::system()->bounded(digits.isEmpty() ? 1 : 0, 10));
    return digits;
}

QString uuidForm(const QUuid& uuid = QUuid::createUuid())
{
    QByteArray number = uuid.toRfc4122();
    QString digits;
    // Each pass divides the big-endian number by ten in place and yields its lowest digit: bytes
    // 01 00 (256) become 25, remainder 6, then 2, remainder 5, then 0, remainder 2.
    while (number.count('\0') < number.size()) {
        int remainder = 0;
        for (char& byte : number) {
            remainder = remainder * 256 + uchar(byte);
            byte = char(remainder / 10);
            remainder %= 10;
        }
        digits.prepend(QString::number(remainder));
    }
    return "2.25." + digits;
}

/// Names the originals' UIDs among the name-based ones.
const QUuid kOriginalCopies{"90eccde1-ce49-42f8-8f8e-f2f20afc8435"};

} // namespace

// Padding is trimmed first, so a padded and a bare UID give the same result. Changing the
// namespace UUID would lose the link to originals already kept.
QString originalCopyUid(const QString& uid)
{
    return uuidForm(QUuid::createUuidV5(kOriginalCopies, uid.trimmed()));
}

bool isValidDicomUid(const QString& uid)
{
    static const QRegularExpression form(R"(^(0|[1-9][0-9]*)(\.(0|[1-9][0-9]*))+$)");
    return uid.size() <= kLongestUid && uid.contains(form);
}

QString GenerateDicomUID(TSiteIDType siteType, const QString& seed, QDate date)
{
    QString root = settings::dicomUidRoot.text().trimmed();
    if (root.endsWith('.'))
        root.chop(1);
    if (!isValidDicomUid(root))
        return uuidForm();

    static const QRegularExpression notDigit("[^0-9]");
    const QString digits = date.isValid() ? date.toString("yyyyMMdd") : seed.left(6).remove(notDigit);
    // Going through a number drops leading zeros: a seed "010203-X" gives 10203.
    const QString origin = digits.isEmpty() ? randomDigits(5) : QString::number(digits.toLongLong());
    const QString start = root + '.' + QString::number(int(siteType) + 1) + '.';
    const QString time = QDateTime::currentDateTime().toString("yyyyMMddHHmmss") + '.';
    // Under a long root whole components give way; nothing is ever cut.
    for (const QString& uid : QStringList{start + origin + '.' + time + randomDigits(kRandomDigitsAfterTime),
                                          start + time + randomDigits(kRandomDigitsAfterTime),
                                          start + randomDigits(kRandomDigitsAlone)})
        if (uid.size() <= kLongestUid)
            return uid;
    // Reached when the root is too long even for the shortest form.
    return uuidForm();
}

} // namespace orvand
