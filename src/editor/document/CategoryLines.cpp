/*
 * Converts between category numbers and a text with one name to a line, keeping free remarks apart
 * from names.
 */
#include "editor/document/CategoryLines.h"

namespace orvand {

namespace {

QStringList linesOf(QString text)
{
    // Either line ending works: "A\r\nB" splits into "A", an empty line and "B", and the empty one
    // is dropped below.
    QStringList lines = text.replace('\n', '\r').split('\r');
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines;
}

} // namespace

QList<int> categoriesNamed(const QString& text, const QList<Category>& categories)
{
    const QStringList lines = linesOf(text);
    QList<int> numbers;
    // Going through the categories, not the lines, gives catalogue order and lists a category once
    // even if the text repeats its name.
    for (const Category& category : categories)
        if (lines.contains(category.name.trimmed(), Qt::CaseInsensitive))
            numbers.append(category.number);
    return numbers;
}

QStringList categoryNames(const QList<int>& numbers, const QList<Category>& categories)
{
    QStringList names;
    for (const Category& category : categories)
        if (numbers.contains(category.number))
            names.append(category.name);
    return names;
}

QString withCategories(const QString& comments, const QList<int>& numbers, const QList<Category>& categories)
{
    QStringList lines = categoryNames(numbers, categories);
    // Lines naming any known category are dropped, chosen or not. Otherwise a category the user
    // has deselected would return as a remark.
    for (const QString& line : linesOf(comments))
        if (categoriesNamed(line, categories).isEmpty())
            lines.append(line);
    return lines.join('\r') + '\r';
}

} // namespace orvand
