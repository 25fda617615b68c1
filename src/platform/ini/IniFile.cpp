/*
 * Turns INI bytes into an ordered list of sections and lines, and back. Parsing keeps values as
 * written, quotes included; the quotes come off when a value is looked up and are put on again
 * when a value needing them is set. Lookups and changes share one search for section names, and a
 * nameless section holds what stands before the first heading.
 */
#include "platform/ini/IniFile.h"

#include "platform/files/Files.h"
#include "platform/text/Ansi.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace orvand {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// A mark affects reading only: toBytes() goes by the encoding the object was built with.
QString decode(const QByteArray& bytes, IniFile::Encoding encoding)
{
    if (const auto marked = QStringConverter::encodingForData(bytes))
        return QStringDecoder(*marked)(bytes);
    return encoding == IniFile::Encoding::Ansi ? fromAnsi(bytes) : QString::fromUtf8(bytes);
}

bool isQuoted(const QString& value)
{
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    return value.size() >= 2 && value.startsWith('"') && value.endsWith('"');
}

QString oneLine(QString text)
{
    // CRLF goes first, so that the pair becomes one blank and not two.
    return text.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
}

} // namespace

IniFile IniFile::parse(const QByteArray& bytes, Encoding encoding)
{
    IniFile file(encoding);
    Section* section = nullptr;
    // CRLF turns into two line feeds, and the empty part between them is skipped. Blank lines are
    // skipped likewise, so a save drops them.
    for (const QString& raw : decode(bytes, encoding).replace('\r', '\n').split('\n', Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (const qsizetype close = line.lastIndexOf(']'); line.startsWith('[') && close > 0) {
            // The pointer is taken anew at each heading, because adding a section can move the
            // others in memory. A repeated heading continues the first section of that name.
            section = &file.ensureSection(line.mid(1, close - 1).trimmed());
            continue;
        }
        if (!section)
            section = &file.ensureSection({});
        const qsizetype equals = line.indexOf('=');
        // "a = b=c" gives key "a" and value "b=c". A line such as "=x" is kept whole like a
        // comment, so a parsed key is never empty.
        if (line.startsWith(';') || equals <= 0)
            section->lines.append({{}, line});
        else
            section->lines.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return file;
}

IniFile IniFile::load(const QString& path, Encoding encoding)
{
    return QFileInfo::exists(path) ? parse(readFile(path), encoding) : IniFile(encoding);
}

QByteArray IniFile::toBytes() const
{
    const QString lineEnd = encoding_ == Encoding::Ansi ? "\r\n" : "\n";
    QString text;
    for (const Section& section : sections_) {
        // A nameless section that is not first needs its "[]", or its lines would join the section
        // before it when read back.
        if (!section.name.isEmpty() || !text.isEmpty())
            text += '[' + section.name + ']' + lineEnd;
        for (const Line& line : section.lines)
            text += (line.key.isEmpty() ? line.value : line.key + '=' + line.value) + lineEnd;
    }
    return encoding_ == Encoding::Ansi ? toAnsi(text) : text.toUtf8();
}

void IniFile::save(const QString& path) const
{
    replaceFile(path, toBytes());
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section& section : sections_) {
        if (!section.name.isEmpty())
            names << section.name;
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    // An unknown section has index -1, for which QList::value() gives an empty Section and so no
    // keys.
    const Section found = sections_.value(indexOf(section));
    for (const Line& line : found.lines) {
        if (!line.key.isEmpty())
            names << line.key;
    }
    return names;
}

std::optional<QString> IniFile::find(const QString& section, const QString& key) const
{
    const qsizetype index = indexOf(section);
    // Comment lines have an empty key, so a search for one would return a comment.
    if (index < 0 || key.isEmpty())
        return {};
    for (const Line& line : sections_[index].lines) {
        if (sameName(line.key, key))
            return isQuoted(line.value) ? line.value.mid(1, line.value.size() - 2) : line.value;
    }
    return {};
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return find(section, key).value_or(fallback);
}

int IniFile::intValue(const QString& section, const QString& key, int fallback) const
{
    bool ok = false;
    // A missing key reads as empty text, which fails to convert just as words or an overflowing
    // number do.
    const int number = value(section, key).toInt(&ok);
    return ok ? number : fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    // Blanks at the ends or a surrounding pair of quotes would be lost on reading, so such a value
    // gets one more pair: "x" with its quotes is stored as ""x"" and read back as "x".
    QString stored = oneLine(value);
    // Quotes protect what reading would otherwise strip.
    if (stored != stored.trimmed() || isQuoted(stored))
        stored = '"' + stored + '"';

    const QString name = oneLine(key);
    QList<Line>& lines = ensureSection(oneLine(section)).lines;
    // Where a key occurs twice, the first is replaced, which is also the one that find() reads.
    const auto found =
        std::ranges::find_if(lines, [&](const Line& line) { return sameName(line.key, name); });
    if (found != lines.end())
        found->value = stored;
    else
        lines.append({name, stored});
}

void IniFile::setValue(const QString& section, const QString& key, int value)
{
    setValue(section, key, QString::number(value));
}

bool IniFile::removeSection(const QString& section)
{
    return sections_.removeIf([&](const Section& each) { return sameName(each.name, section); }) > 0;
}

qsizetype IniFile::indexOf(const QString& section) const
{
    for (qsizetype index = 0; index < sections_.size(); ++index) {
        if (sameName(sections_[index].name, section))
            return index;
    }
    return -1;
}

IniFile::Section& IniFile::ensureSection(const QString& section)
{
    const qsizetype index = indexOf(section);
    // The reference holds only until another section is added or removed.
    return index >= 0 ? sections_[index] : sections_.emplaceBack(Section{section, {}});
}

} // namespace orvand
