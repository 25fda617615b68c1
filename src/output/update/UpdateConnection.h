#pragma once
// One conversation with the update server. Windows keep painting while it waits.

#include "output/update/UpdateReplies.h"
#include "platform/Error.h"

#include <QTcpSocket>

#include <chrono>
#include <functional>

namespace orvand {

class UpdateConnection {
public:
    /// The server stayed silent; the text is for the user.
    struct TimedOut : Error {
        using Error::Error;
    };
    /// The link broke, or the server answered with an error code; the text is the server's, if any.
    struct Failed : Error {
        using Error::Error;
    };

    /// `programId` tells the server which program of the suite is asking.
    UpdateConnection(const QString& address, quint16 port, int programId);

    /// `whileFetching` is called when the server first has to get the file itself.
    QString newestVersion(const QString& fileName, const std::function<void()>& whileFetching);
    /// The file's bytes, still enciphered.
    QByteArray download(const QString& fileName);

private:
    void send(const QString& command, const QString& fileName);
    UpdateReply receive(std::chrono::seconds patience);
    void waitForSocket(std::chrono::seconds patience);

    QTcpSocket socket_;
    UpdateReplies replies_;
    int programId_;
    QString errorTexts_;
};

} // namespace orvand
