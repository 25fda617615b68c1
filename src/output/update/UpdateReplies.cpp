/*
 * Gathers the received bytes in one buffer, from which take() cuts replies. take() finds the
 * earliest start marker and hands over to the function for that kind, which removes the whole
 * reply or leaves the buffer as it is until more has arrived. Bytes in front of the marker leave
 * together with the reply.
 */
#include "output/update/UpdateReplies.h"

#include "platform/Error.h"

namespace orvand {

namespace {

using Kind = UpdateReply::Kind;

// \244 is "¤" in Windows-1252.
const QByteArray fileStart = "\244RETNEWCLIENT:";
const QByteArray fileEnd = ":RETNEWCLIENT\244#DATAEND#";
const QByteArray versionStart = "\244RETNEWVERSION:";
const QByteArray errorStart = "ERROR:";
constexpr qsizetype largestReply = 512 << 20;

} // namespace

void UpdateReplies::append(const QByteArray& piece)
{
    // Checked before the bytes are added, so a refused piece leaves the buffer unchanged. The
    // limit of 512 MiB covers everything not yet taken, not one reply.
    if (pending_.size() + piece.size() > largestReply)
        throw Error("Uppdateringsserverns svar är för stort.");
    pending_ += piece;
}

std::optional<UpdateReply> UpdateReplies::take()
{
    // The first marker decides: enciphered bytes behind it may look like anything.
    for (qsizetype at = 0; at < pending_.size(); ++at) {
        const QByteArrayView rest = QByteArrayView(pending_).sliced(at);
        if (rest.startsWith(fileStart))
            return takeFile(at + fileStart.size());
        if (rest.startsWith(versionStart))
            return takeVersion(at + versionStart.size());
        if (rest.startsWith(errorStart))
            return takeError(at + errorStart.size());
    }
    return std::nullopt;
}

std::optional<UpdateReply> UpdateReplies::takeFile(qsizetype start)
{
    const qsizetype end = pending_.indexOf(fileEnd, std::max(start, searched_));
    if (end < 0) {
        // The last 23 bytes, the length of the end marker, are searched again because the marker
        // may be split between two pieces: with 1000 bytes pending, the next search starts at 977.
        searched_ = pending_.size() - fileEnd.size();
        return std::nullopt;
    }
    UpdateReply reply{Kind::File, pending_.sliced(start, end - start)};
    pending_.remove(0, end + fileEnd.size());
    searched_ = 0;
    return reply;
}

std::optional<UpdateReply> UpdateReplies::takeVersion(qsizetype start)
{
    const qsizetype end = pending_.indexOf(':', start);
    if (end < 0)
        return std::nullopt;
    UpdateReply reply{Kind::Version, pending_.sliced(start, end - start)};
    // The closing colon stays behind, and the next take() passes over it.
    pending_.remove(0, end);
    return reply;
}

// An error has no closing marker: it runs to the next one, or to the end of what has arrived.
std::optional<UpdateReply> UpdateReplies::takeError(qsizetype start)
{
    static const std::pair<const char*, Kind> codes[] = {
        {"210", Kind::Fetching}, {"209", Kind::Fetching}, {"212", Kind::AskAgain}, {"213", Kind::Failed}};
    constexpr qsizetype shortest = 4; // one separating character and a code

    if (pending_.size() < start + shortest)
        return std::nullopt;
    // From "ERROR: 212ERROR: 213" this takes the text "212" and leaves "ERROR: 213" for the next
    // take().
    const qsizetype next = pending_.indexOf(errorStart, start + 1);
    const qsizetype end = next < 0 ? pending_.size() : next;
    QByteArray text = pending_.sliced(start + 1, end - start - 1);
    text = text.replace("#DATASTART#", "").replace("#DATAEND#", "").trimmed();
    pending_.remove(0, end);
    for (const auto& [code, kind] : codes) {
        if (text.contains(code))
            return UpdateReply{kind, text};
    }
    return UpdateReply{Kind::UnknownError, text};
}

} // namespace orvand
