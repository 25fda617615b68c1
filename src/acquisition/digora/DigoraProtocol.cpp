/*
 * Turns the text of a Digora reply into a DigoraReply and builds the command lines sent the other
 * way. parseDigoraReply tests for the reply mark, then a picture list, then success, and takes
 * what is left as an error. The request builders pass free text through quoted. There is no shared
 * state beyond constants, so the functions can be called in any order.
 */
#include "acquisition/digora/DigoraProtocol.h"

#include "core/util/Texts.h"

#include <functional>

namespace orvand {

namespace {

const QString kReply = "$$DFWOUT$$";
const QString kList = "IMGCNT";
constexpr int kLongestError = 200;

constexpr const char* kErrors[] = {
    "999\tInvalidCommandLine\tCommand line was invalid or parameters missing",
    "998\tGeneralError\tGeneral error",
    "997\tNoConnect\tConnection to database engine broken",
    "989\tPatientNotFound\tPatient with given name and/or code not found",
    "988\tManyPatientFound\tMore than one patient found",
    "987\tPatientLocked\tPatient locked from some other workstation",
    "979\tImageNotFound\tImage with given number and/or timest. not found",
    "969\tFileError\tImage file create/read/write error",
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString valueOf(const QString& line, const QString& key)
{
    // The rest of the line after key, without regard to case, or an empty string when the line
    // starts with something else.
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(key, Qt::CaseInsensitive) ? trimmed.mid(key.size()).trimmed() : QString();
}

QList<DigoraPicture> parseList(const QString& text)
{
    const QStringList lines = withLineFeeds(text).split('\n');
    // The first line holds the count, and each picture takes two lines after it. The count is
    // capped by the lines really there: a claimed 10 with five lines in all gives (5 - 1) / 2 = 2.
    // Text that is not a number counts as 0.
    const qsizetype count = std::min<qsizetype>(lines[0].trimmed().toInt(), (lines.size() - 1) / 2);
    QList<DigoraPicture> pictures;
    for (qsizetype i = count - 1; i >= 0; --i) {
        const QString number = valueOf(lines[2 * i + 1], "IMGNUM");
        if (!number.isEmpty() && std::ranges::all_of(number, isDigit))
            pictures.append({number, valueOf(lines[2 * i + 2], "TIMEST")});
    }
    return pictures;
}

QString describeError(const QString& code)
{
    for (const QString entry : kErrors) {
        // The tab makes the whole code match, so "99" does not find "999".
        if (entry.startsWith(code + '\t'))
            return entry;
    }
    return code.left(kLongestError);
}

/// Nothing in the value can end the argument or the command.
QString quoted(QString value)
{
    value.removeIf([](QChar c) {
        return c == u'"' || c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
    return '"' + value + '"';
}

} // namespace

DigoraReply parseDigoraReply(const QString& text)
{
    using enum DigoraReply::Kind;
    const qsizetype start = text.indexOf(kReply);
    if (start < 0)
        return {};
    // Looked for before success, since a reply with a list is a PictureList whatever else it
    // contains.
    if (const qsizetype list = text.indexOf(kList); list >= 0)
        return {.kind = PictureList, .pictures = parseList(text.mid(list + kList.size() + 1))};
    if (text.contains(kReply + '0'))
        return {.kind = Success};
    return {.kind = Error, .error = describeError(text.mid(start + kReply.size()).trimmed())};
}

QString digoraPatientCode(const QString& personNr)
{
    return RemoveInvalidChars(personNr).trimmed();
}

QString digoraListRequest(const QString& patientCode)
{
    return "$$DFWIN$$ INFO -c" + quoted(patientCode);
}

QString digoraExportRequest(const QString& patientCode, const DigoraPicture& picture, const QString& file)
{
    // DigoraPicture is a plain struct that any caller can fill, so the number, which goes out
    // unquoted, is reduced to its digits here too.
    return "$$DFWIN$$ EXPORT_IMG -c" + quoted(patientCode) + " -i" +
           QString(picture.number).removeIf(std::not_fn(isDigit)) + " -f" + quoted(file) + " -t" +
           quoted(picture.timeStamp);
}

} // namespace orvand
