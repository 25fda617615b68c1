/*
 * Writes and reads the tagged items that programs exchange, and picks the known keys out of a
 * command line.
 */
#include "shell/siblings/MessageTexts.h"

#include "core/util/Texts.h"

#include <optional>

namespace orvand {

namespace {

/// What follows the key in a word such as "PATNR=12" or "/patnr=12".
std::optional<QString> valueAfter(const QString& key, const QString& word)
{
    // The key may stand anywhere in the word, which lets a leading slash pass: in "/patnr=12" it
    // is found at 1, and the text from 7 on is "12".
    const qsizetype at = word.indexOf(key, 0, Qt::CaseInsensitive);
    return at < 0 ? std::nullopt : std::optional(word.mid(at + key.size()));
}

} // namespace

QString ExtractTaggedValue(const QString& startTag, const QString& endTag, const QString& text)
{
    const qsizetype start = text.indexOf(startTag);
    return start < 0 ? QString() : TextBefore(text.mid(start + startTag.size()), endTag);
}

QString taggedValue(const QString& tag, const QString& text)
{
    return ExtractTaggedValue(tag + '>', '<' + tag, text);
}

QString taggedText(const TaggedItems& items)
{
    QString text;
    // Lop with 12 and Nam with a<b become "Lop>12<LopNam>a‹b<Nam".
    for (auto [tag, value] : items)
        text += tag + '>' + value.replace('<', u'‹').replace('>', u'›') + '<' + tag;
    return text;
}

CommandLineRequest CommandLineRequest::parse(const QString& commandLine)
{
    CommandLineRequest request;
    for (const QString& word : splitParameters(commandLine).mid(1)) {
        // Tested first, so a file path that happens to contain "PATNR=" is still taken as a file.
        // When a key is repeated the last one counts, and a number that cannot be read becomes 0.
        if (const auto file = valueAfter("UPDATEPAT=", word))
            request.patientFile = *file;
        else if (const auto patient = valueAfter("PATNR=", word))
            request.patientNr = patient->toInt();
        else if (const auto picture = valueAfter("BILDNR=", word))
            request.pictureNr = picture->toInt();
        else if (const auto person = valueAfter("PNR=", word))
            request.personNr = *person;
    }
    return request;
}

} // namespace orvand
