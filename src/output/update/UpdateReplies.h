#pragma once
// Cuts the update server's byte stream into replies, however it was split on its way.

#include <QByteArray>

#include <optional>

namespace orvand {

struct UpdateReply {
    enum class Kind {
        Version,
        File,     ///< still enciphered
        Fetching, ///< the server is getting the file itself, and will send AskAgain
        AskAgain,
        Failed,
        UnknownError,
    };

    Kind kind;
    QByteArray content;
};

class UpdateReplies {
public:
    /// Throws when the server has sent more than any program file can need.
    void append(const QByteArray& piece);
    /// The next whole reply, if one has arrived.
    std::optional<UpdateReply> take();

private:
    std::optional<UpdateReply> takeFile(qsizetype start);
    std::optional<UpdateReply> takeVersion(qsizetype start);
    std::optional<UpdateReply> takeError(qsizetype start);

    QByteArray pending_;
    /// How much of an unfinished file is known not to hold its end.
    qsizetype searched_ = 0;
};

} // namespace orvand
