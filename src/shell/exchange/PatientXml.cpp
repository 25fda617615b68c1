/*
 * Reads and writes the patient section with regular expressions on the decoded text. Reading finds
 * the section, then its items, and undoes their escapes; writing builds a new section and puts it
 * where the old one stood, or before the closing FORMS tag. The two escape functions must remain
 * each other's inverse, or values would change on their way through a file.
 */
#include "shell/exchange/PatientXml.h"

#include "platform/text/Ansi.h"

#include <QRegularExpression>

namespace orvand {

namespace {

const QString emptyFile = QStringLiteral("<?xml version='1.0' encoding='us-ascii' ?>\r\n"
                                         "<!-- Ulvenor Data File -->\r\n"
                                         "<FORMS>\r\n"
                                         "</FORMS>\r\n");

/// Only what could end a value or begin an item is escaped, so that readers who know of no escapes
/// still get ordinary values right.
constexpr std::pair<const char*, const char*> escapes[] = {
    {"\"", "&quot;"}, {"<", "&lt;"}, {"\r", "&#13;"}, {"\n", "&#10;"}};

QString escaped(QString value)
{
    // An ampersand is escaped only where it would read as an escape: "A & B" stays, but "&lt;"
    // becomes "&amp;lt;". This has to precede the loop, whose own ampersands would otherwise be
    // escaped again.
    static const QRegularExpression likeAnEscape("&(?=(quot|lt|#13|#10|amp);)");
    value.replace(likeAnEscape, "&amp;");
    for (const auto& [plain, escape] : escapes)
        value.replace(plain, escape);
    return value;
}

QString unescaped(QString value)
{
    for (const auto& [plain, escape] : escapes)
        value.replace(escape, plain);
    // Must come last, so that "&amp;lt;" ends as "&lt;" and not as "<".
    return value.replace("&amp;", "&");
}

/// Group 1 is what lies between the section's tags.
QRegularExpressionMatch findSection(const QString& text)
{
    // The indentation and line end belong to the match, so that replacing the section leaves no
    // blank line behind.
    static const QRegularExpression section(R"([ \t]*<KUNDER\s*>(.*)</KUNDER\s*>(\r?\n)?)",
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    return section.match(text);
}

} // namespace

QMap<QString, QString> readPatientXml(const QByteArray& file)
{
    // The closing quote must be the same as the opening one, so an apostrophe may stand within
    // double quotes.
    static const QRegularExpression item(R"(<(\w+)\s+value\s*=\s*(["'])(.*?)\2\s*/>)",
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    QMap<QString, QString> items;
    for (const auto& match : item.globalMatch(findSection(fromAnsi(file)).captured(1))) {
        // When a name occurs twice, its first value wins.
        if (const QString name = match.captured(1).toUpper(); !items.contains(name))
            items.insert(name, unescaped(match.captured(3)));
    }
    return items;
}

QByteArray writePatientXml(const QList<std::pair<QString, QString>>& items, const QByteArray& oldFile)
{
    QString section = "  <KUNDER>\r\n";
    for (const auto& [name, value] : items)
        section += "    <" + name + " value=\"" + escaped(value) + "\"/>\r\n";
    section += "  </KUNDER>\r\n";

    QString text = fromAnsi(oldFile);
    // An empty file, or one without the closing tag, gives no place to insert at and is replaced
    // by the template.
    if (!text.contains("</FORMS>", Qt::CaseInsensitive))
        text = emptyFile;
    if (const auto old = findSection(text); old.hasMatch())
        text.replace(old.capturedStart(), old.capturedLength(), section);
    else
        text.insert(text.lastIndexOf("</FORMS>", -1, Qt::CaseInsensitive), section);
    return toAnsi(text);
}

} // namespace orvand
