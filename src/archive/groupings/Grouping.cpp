/*
 * Converts between lists of codes and the text in Hint, and limits values from outside to a usable
 * form.
 */
#include "archive/groupings/Grouping.h"

#include <QRegularExpression>

namespace orvand {

bool GroupPanel::collects(int code) const
{
    // The semicolons on both sides keep 3 from matching inside 13 or 10003.
    return Hint.contains(';' + QString::number(code) + ';');
}

QList<int> GroupPanel::categories() const
{
    QList<int> numbers;
    for (const QString& part : Hint.split(';', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        if (const int code = part.toInt(&isNumber); isNumber && code < kModalityCodeBase)
            numbers.append(code);
    }
    return numbers;
}

void GroupPanel::setCodes(const QList<int>& codes)
{
    // An empty list leaves a single semicolon, not an empty text.
    Hint = ";";
    for (const int code : codes)
        Hint += QString::number(code) + ';';
}

QString safeFileType(const QString& text)
{
    // Unlike a dollar sign, \z does not let a final line break through.
    static const QRegularExpression plain(R"(\A[A-Za-z0-9]{1,4}\z)");
    return plain.match(text).hasMatch() ? text : QString();
}

QRect safeBounds(int left, int top, int width, int height)
{
    return {std::clamp(left, 0, kLargestPanelMeasure), std::clamp(top, 0, kLargestPanelMeasure),
            std::clamp(width, 0, kLargestPanelMeasure), std::clamp(height, 0, kLargestPanelMeasure)};
}

} // namespace orvand
