#pragma once
// Private to the adapter: one association, requested or accepted, with the waiting and the
// message exchange that every service shares.

#include "platform/dicom/net/DicomClient.h"

#include <QDeadlineTimer>
#include <QHostAddress>

struct T_ASC_Association;
struct T_ASC_Network;
struct T_DIMSE_Message;

namespace orvand::toolkit {

/// How long a peer may stay silent.
inline constexpr int kSilenceSeconds = 60;

/// DCMTK's network handle; listens when it is given a port.
class Network {
public:
    explicit Network(int listeningPort = 0);
    ~Network();
    Network(const Network&) = delete;

    T_ASC_Network* native() const { return native_; }
    int listeningSocket() const;
    int newestSocket() const { return newestSocket_; }

private:
    T_ASC_Network* native_ = nullptr;
    int newestSocket_ = -1;
};

/// Whom a listener takes: those that call it by its title, and only the one peer that may call.
struct Caller {
    QString calledAe;
    QString callingAe;
    QList<QHostAddress> addresses;
};

class Association {
public:
    struct Context {
        QByteArray sopClass;
        std::vector<const char*> syntaxes;
        /// Asks to retrieve objects by their own UID, without those of their study and series.
        bool relational = false;
    };

    /// Proposes the contexts under the ids 1, 3, 5 and so on.
    Association(const DicomPeer& peer, const std::vector<Context>& contexts);
    ~Association();

    /// Takes the caller that waits on `network`. Null unless it is the expected one, by its address and
    /// its title, and asks for ours.
    static std::unique_ptr<Association> accept(Network& network, const Caller& expected);

    T_ASC_Association* native() const { return native_; }
    int socket() const { return socket_; }

    /// The E_TransferSyntax agreed for a context; nothing when it was refused.
    std::optional<int> acceptedSyntax(int contextId) const;
    /// Whether the refusal of a context was for its SOP class, not for its transfer syntaxes.
    bool refusedClass(int contextId) const;
    bool agreedRelational(const QByteArray& sopClass) const;

    void send(int contextId, T_DIMSE_Message& message, DcmDataset* data = nullptr);
    /// Gives the context of the message, or nothing when the peer has released the association.
    std::optional<int> receive(T_DIMSE_Message& message);
    /// Throws when the data set has more than `mostBytes`, before it holds much more in memory.
    DicomDataSetPtr receiveData(std::optional<qint64> mostBytes = std::nullopt);
    /// The bytes of the data set that `receiveData` read last.
    qint64 receivedBytes() const { return receivedBytes_; }
    /// Cuts the connection at once, without reading what the peer still sends.
    void abort();
    /// Whether the peer has sent something, or closed the connection, while nothing was asked of it, as
    /// a server does that ends an association that waited idle.
    bool spokeWhileIdle() const;
    /// Past `deadline` every wait and every read of this association fails.
    void setDeadline(QDeadlineTimer deadline) { deadline_ = deadline; }

    /// Between two requests an association can be released; during one it can only be aborted.
    void setBusy(bool busy) { busy_ = busy; }

private:
    Association() = default;

    std::unique_ptr<Network> ownNetwork_;
    T_ASC_Association* native_ = nullptr;
    int socket_ = -1;
    bool busy_ = true;
    bool released_ = false;
    qint64 receivedBytes_ = 0;
    QDeadlineTimer deadline_{QDeadlineTimer::Forever};

    int silenceSeconds() const;
};

/// The first of `sockets` that can be read, looking from `first` on and then from the start; nothing
/// after `seconds`. Throws when cancelled. A caller that looks on from the one it served last keeps a
/// socket that is always ready, such as a listener that strangers keep calling, from starving the rest.
std::optional<std::size_t> waitForData(const std::vector<int>& sockets, int seconds,
                                       const std::function<bool()>& cancelled, std::size_t first = 0);

} // namespace orvand::toolkit
