/*
 * Opens, accepts, uses and ends DICOM associations over DCMTK. A Network owns DCMTK's network
 * object and installs a transport layer that tunes each new socket and notes its number, which an
 * Association needs to cut the connection itself. An outgoing Association makes a Network of its
 * own, while accept() answers a caller on a listening one. Messages then go through send(),
 * receive() and receiveData(). The flags released_ and busy_ record how far the dialogue came, and
 * the destructor chooses from them between a polite release, a hard cut and merely freeing.
 */
#include "platform/dicom/net/Association.h"

#include "platform/Error.h"
#include "platform/dicom/Toolkit.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <limits>

#include <dcmtk/dcmnet/dcmlayer.h>
#include <dcmtk/dcmnet/dcmtrans.h>
#include <dcmtk/dcmnet/dimse.h>
#include <dcmtk/dcmnet/dul.h>
#include <dcmtk/dcmnet/extneg.h>

#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvand::toolkit {
namespace {

constexpr int kNegotiationSeconds = 15;
// The longest time that waitForData() sleeps before it looks at cancellation again.
constexpr int kPollMilliseconds = 50;

// The result of setsockopt is not looked at: without the option the connection still works, only
// slower.
void switchOn(int socket, int option)
{
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, option, &on, sizeof on);
}

/// DICOM sends each message in several small writes. Unless both are prompt, our writes and our
/// acknowledgements, every message waits 40 ms for a delayed acknowledgement.
class PromptConnection : public DcmTCPConnection {
public:
    explicit PromptConnection(int socket) : DcmTCPConnection(socket) { switchOn(socket, TCP_NODELAY); }

    ssize_t read(void* buffer, size_t count) override
    {
        // Linux does not keep this option set, but falls back to delayed acknowledgements by
        // itself, so it is renewed before each read. TCP_NODELAY stays, and is set once in the
        // constructor.
        switchOn(getSocket(), TCP_QUICKACK);
        return DcmTCPConnection::read(buffer, count);
    }

    /// A peer that hangs up must not end the host program with SIGPIPE.
    ssize_t write(void* buffer, size_t count) override
    {
        return ::send(getSocket(), buffer, count, MSG_NOSIGNAL);
    }
};

// DCMTK calls this factory for each connection it opens or takes over. That makes it the place to
// substitute PromptConnection and to learn the socket's number. The reference points into the
// Network that installs the layer, which must therefore outlive it.
class PromptLayer : public DcmTransportLayer {
public:
    explicit PromptLayer(int& newestSocket) : newestSocket_(newestSocket) {}

    DcmTransportConnection* createConnection(DcmNativeSocketType socket, OFBool) override
    {
        // A child process that inherited the socket would keep the connection open after we have
        // closed it.
        fcntl(socket, F_SETFD, FD_CLOEXEC);
        newestSocket_ = socket;
        return new PromptConnection(socket);
    }

private:
    int& newestSocket_;
};

/// The sender lists its own preference first, which spares it a conversion.
void acceptContexts(T_ASC_Parameters* parameters)
{
    for (int i = 0; i < ASC_countPresentationContexts(parameters); ++i) {
        T_ASC_PresentationContext context;
        check(ASC_getPresentationContext(parameters, i, &context), "Förbindelsen");
        const auto* begin = context.proposedTransferSyntaxes;
        const auto* end = begin + context.transferSyntaxCount;
        // Takes the first proposed syntax that DCMTK can name. For a private syntax, JPEG lossless
        // and implicit little endian, in that order, the answer is JPEG lossless.
        const auto* known =
            std::find_if(begin, end, [](const char* uid) { return DcmXfer(uid).getXfer() != EXS_Unknown; });
        // Each context gets its own answer, so one without a usable syntax does not spoil the
        // others.
        if (known != end)
            ASC_acceptPresentationContext(parameters, context.presentationContextID, *known);
        else
            ASC_refusePresentationContext(parameters, context.presentationContextID,
                                          ASC_P_TRANSFERSYNTAXESNOTSUPPORTED);
    }
}

QString rejectionOf(T_ASC_Parameters* parameters)
{
    T_ASC_RejectParameters rejection;
    ASC_getRejectParameters(parameters, &rejection);
    // The calling title is ours because this serves only associations that we requested.
    const QString ours = QString(parameters->DULparams.callingAPTitle).trimmed();
    const QString theirs = QString(parameters->DULparams.calledAPTitle).trimmed();
    QString reason;
    switch (rejection.reason) {
    case ASC_REASON_SU_APPCONTEXTNAMENOTSUPPORTED:
        reason = "den stöder inte DICOM-tillämpningen";
        break;
    case ASC_REASON_SU_CALLINGAETITLENOTRECOGNIZED:
        reason = QString("den känner inte vår AE-titel %1").arg(ours);
        break;
    case ASC_REASON_SU_CALLEDAETITLENOTRECOGNIZED:
        reason = QString("den har inte AE-titeln %1").arg(theirs);
        break;
    case ASC_REASON_SP_ACSE_PROTOCOLVERSIONNOTSUPPORTED:
        reason = "den stöder inte protokollets version";
        break;
    case ASC_REASON_SP_PRES_TEMPORARYCONGESTION:
        reason = "den är överbelastad";
        break;
    case ASC_REASON_SP_PRES_LOCALLIMITEXCEEDED:
        reason = "den har redan så många anslutningar som den tar emot";
        break;
    default:
        reason = "den angav ingen orsak";
        break;
    }
    // Both arguments go into one arg() call, which fills the places in a single pass; a "%1"
    // inside an AE title in the reason is then left alone.
    return QString("DICOM-servern avvisade anslutningen %1: %2.")
        .arg(rejection.result == ASC_RESULT_REJECTEDTRANSIENT ? "tills vidare" : "varaktigt", reason);
}

} // namespace

Network::Network(int listeningPort)
{
    // Has to come first: the time-outs that it sets apply to the connections made later.
    start();
    // With a port the network listens at once, so a port that is already taken fails here and not
    // at the first caller.
    check(ASC_initializeNetwork(listeningPort > 0 ? NET_ACCEPTOR : NET_REQUESTOR, listeningPort,
                                kNegotiationSeconds, &native_),
          QString("Den lokala porten %1").arg(listeningPort));
    // The final 1 hands the layer over to DCMTK, which deletes it with the network. It must be in
    // place before the first connection, or that socket would be neither tuned nor noted.
    ASC_setTransportLayer(native_, new PromptLayer(newestSocket_), 1);
    if (listeningPort > 0) {
        fcntl(listeningSocket(), F_SETFD, FD_CLOEXEC);
        // A caller that hangs up between the wait and the accept must not leave the accept blocked.
        fcntl(listeningSocket(), F_SETFL, fcntl(listeningSocket(), F_GETFL) | O_NONBLOCK);
    }
}

Network::~Network()
{
    ASC_dropNetwork(&native_);
}

int Network::listeningSocket() const
{
    return DUL_networkSocket(native_->network);
}

Association::Association(const DicomPeer& peer, const std::vector<Context>& contexts)
    : ownNetwork_(std::make_unique<Network>())
{
    T_ASC_Parameters* parameters = nullptr;
    check(ASC_createAssociationParameters(&parameters, ASC_MAXIMUMPDUSIZE), "Förbindelsen");
    const QString address = QString("%1:%2").arg(peer.host.trimmed()).arg(peer.port);
    ASC_setAPTitles(parameters, peer.localAe.trimmed().toLatin1(), peer.remoteAe.trimmed().toLatin1(),
                    nullptr);
    ASC_setPresentationAddresses(parameters, "localhost", address.toLatin1());
    // DICOM allows only odd context numbers from 1 to 255. The context at position i gets 2i + 1,
    // so the third is 5; callers need this number for send() and acceptedSyntax().
    int id = 1;
    auto extended = std::make_unique<SOPClassExtendedNegotiationSubItemList>();
    for (Context context : contexts) {
        ASC_addPresentationContext(parameters, id, context.sopClass, context.syntaxes.data(),
                                   context.syntaxes.size());
        id += 2;
        if (context.relational) {
            auto* item = new SOPClassExtendedNegotiationSubItem;
            item->sopClassUID = context.sopClass.constData();
            // One byte of value 1 proposes relational queries; agreedRelational() looks for the
            // same byte in the answer.
            item->serviceClassAppInfo = new unsigned char[1]{1};
            item->serviceClassAppInfoLength = 1;
            extended->push_back(item);
        }
    }
    // The parameters own the list from here on.
    if (!extended->empty())
        ASC_setRequestedExtNegList(parameters, extended.release());

    const OFCondition result = ASC_requestAssociation(ownNetwork_->native(), parameters, &native_);
    if (result.bad()) {
        // The reason is worked out before the cleanup, since rejectionOf() reads it from the
        // parameters that are destroyed next. The cleanup is done by hand because a constructor
        // that throws never reaches the destructor.
        const QString reason =
            result == DUL_ASSOCIATIONREJECTED ? rejectionOf(parameters) : toolkit::reasonOf(result);
        // The parameters belong to the association once there is one.
        if (native_)
            ASC_destroyAssociation(&native_);
        else
            ASC_destroyAssociationParameters(&parameters);
        throw Error(address + ": " + reason);
    }
    // The transport layer noted the socket while the request above was connecting.
    socket_ = ownNetwork_->newestSocket();
    busy_ = false;
}

Association::~Association()
{
    // Without a native association, as when accept() gives up early, there is nothing to end.
    if (!native_)
        return;
    if (!released_ && busy_) {
        // An abort would wait for the peer to hang up, which a stuck peer never does.
        if (socket_ >= 0)
            shutdown(socket_, SHUT_RDWR);
    } else if (!released_) {
        // The release waits for the peer's answer, so it is kept for an association that is not in
        // the middle of an exchange.
        ASC_releaseAssociation(native_);
    }
    // Dropping closes the connection and destroying frees the memory, hence this order.
    ASC_dropAssociation(native_);
    ASC_destroyAssociation(&native_);
}

std::unique_ptr<Association> Association::accept(Network& network, const Caller& expected)
{
    // The address is judged before a byte is read: DCMTK would wait for the whole request of a stranger
    // that sends it slowly, and the server's own association waits meanwhile.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int connection = ::accept4(network.listeningSocket(), reinterpret_cast<sockaddr*>(&address),
                                     &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
    // The listening socket does not block, so a caller that has already gone ends here with null.
    if (connection < 0)
        return nullptr;
    const QHostAddress peer(reinterpret_cast<sockaddr*>(&address));
    // The tolerant comparison lets an IPv4 peer match when the system reports it in IPv6-mapped
    // form. An empty list admits nobody.
    if (!std::ranges::any_of(expected.addresses, [&](const QHostAddress& allowed) {
            return peer.isEqual(allowed, QHostAddress::TolerantConversion);
        })) {
        ::close(connection);
        return nullptr;
    }
    // DCMTK reads in blocking mode, with time-outs of its own.
    ::fcntl(connection, F_SETFL, ::fcntl(connection, F_GETFL) & ~O_NONBLOCK);
    // DCMTK takes the connection from this global instead of accepting one itself. As the whole
    // process shares it, calls of accept() must not overlap.
    dcmExternalSocketHandle.set(connection);

    std::unique_ptr<Association> caller(new Association);
    // Until the association is acknowledged there is nothing to release. With this set, each early
    // return below lets the destructor drop the connection without a release.
    caller->released_ = true;
    const OFCondition received = ASC_receiveAssociation(
        network.native(), &caller->native_, ASC_MAXIMUMPDUSIZE, nullptr, nullptr, OFFalse, DUL_NOBLOCK, 1);
    // The connection is DCMTK's from here on, which closes it with the association; the handle would
    // otherwise serve the next caller too.
    dcmExternalSocketHandle.set(DCMNET_INVALID_SOCKET);
    if (received.bad())
        return nullptr;
    T_ASC_Parameters* parameters = caller->native_->params;
    const auto is = [](const char* title, const QString& wanted) {
        // An AE title has at most 16 characters on the wire, so a longer configured title is
        // compared by its first 16. Case matters.
        return QString::fromLatin1(title).trimmed() == wanted.trimmed().left(16);
    };
    std::optional<T_ASC_RejectParametersReason> refusal;
    if (!is(parameters->DULparams.calledAPTitle, expected.calledAe))
        refusal = ASC_REASON_SU_CALLEDAETITLENOTRECOGNIZED;
    else if (!is(parameters->DULparams.callingAPTitle, expected.callingAe))
        refusal = ASC_REASON_SU_CALLINGAETITLENOTRECOGNIZED;
    if (refusal) {
        const T_ASC_RejectParameters rejection{ASC_RESULT_REJECTEDPERMANENT, ASC_SOURCE_SERVICEUSER,
                                               *refusal};
        ASC_rejectAssociation(caller->native_, &rejection);
        return nullptr;
    }
    // Must precede the acknowledgement, which carries the answers to the contexts.
    acceptContexts(parameters);
    if (ASC_acknowledgeAssociation(caller->native_).bad())
        return nullptr;
    // Only now does the destructor owe the peer a proper ending.
    caller->socket_ = connection;
    caller->released_ = false;
    return caller;
}

// Gives DCMTK's number for the syntax, which codeOf() translates. A context that was refused or
// never proposed gives nothing.
std::optional<int> Association::acceptedSyntax(int contextId) const
{
    T_ASC_PresentationContext context;
    if (ASC_findAcceptedPresentationContext(native_->params, contextId, &context).bad() ||
        context.resultReason != ASC_P_ACCEPTANCE)
        return std::nullopt;
    return DcmXfer(context.acceptedTransferSyntax).getXfer();
}

// Tells a peer that lacks the service from one that only lacks the proposed syntaxes. An unknown
// number counts as not refused.
bool Association::refusedClass(int contextId) const
{
    T_ASC_Parameters* parameters = native_->params;
    for (int i = 0; i < ASC_countPresentationContexts(parameters); ++i) {
        T_ASC_PresentationContext context;
        if (ASC_getPresentationContext(parameters, i, &context).good() &&
            context.presentationContextID == contextId)
            return context.resultReason == ASC_P_ABSTRACTSYNTAXNOTSUPPORTED;
    }
    return false;
}

bool Association::agreedRelational(const QByteArray& sopClass) const
{
    SOPClassExtendedNegotiationSubItemList* accepted = nullptr;
    ASC_getAcceptedExtNegList(native_->params, &accepted);
    // The list stays null when the peer answered no extended negotiation, which means no
    // agreement.
    return accepted && std::any_of(accepted->begin(), accepted->end(), [&](const auto* item) {
               return item->sopClassUID == sopClass.constData() && item->serviceClassAppInfoLength > 0 &&
                      item->serviceClassAppInfo[0] == 1;
           });
}

void Association::send(int contextId, T_DIMSE_Message& message, DcmDataset* data)
{
    // Set before sending: if the send fails halfway, the destructor must cut the connection, as a
    // release would land inside an unfinished message.
    busy_ = true;
    check(DIMSE_sendMessageUsingMemoryData(native_, contextId, &message, nullptr, data, nullptr, nullptr),
          "Begäran kunde inte skickas");
}

int Association::silenceSeconds() const
{
    if (deadline_.isForever())
        return kSilenceSeconds;
    if (deadline_.hasExpired())
        throw Error("DICOM-servern har inte svarat i tid");
    // Rounds up to whole seconds, so 2500 ms gives 3. The lower bound covers a deadline that runs
    // out after the test above, where (0 + 999) / 1000 would give 0.
    return int(std::clamp<qint64>((deadline_.remainingTime() + 999) / 1000, 1, kSilenceSeconds));
}

std::optional<int> Association::receive(T_DIMSE_Message& message)
{
    T_ASC_PresentationContextID contextId = 0;
    const OFCondition result =
        DIMSE_receiveCommand(native_, DIMSE_NONBLOCKING, silenceSeconds(), &contextId, &message, nullptr);
    // Both endings come from the peer, so no release is owed. A release request returns nothing,
    // while an abort goes on to check() and throws.
    released_ = result == DUL_PEERREQUESTEDRELEASE || result == DUL_PEERABORTEDASSOCIATION;
    if (result == DUL_PEERREQUESTEDRELEASE) {
        ASC_acknowledgeRelease(native_);
        return std::nullopt;
    }
    check(result, "Svaret kunde inte tas emot");
    return contextId;
}

DicomDataSetPtr Association::receiveData(std::optional<qint64> mostBytes)
{
    struct Budget {
        int socket;
        qint64 mostBytes;
        QDeadlineTimer deadline;
        qint64 bytes = 0;
        bool exceeded = false;
        bool late = false;
    } budget{socket_, mostBytes.value_or(std::numeric_limits<qint64>::max()), deadline_};
    // Told the bytes so far after each piece: past the budget or the deadline the connection is cut, so
    // that the next read fails and the pieces in memory are let go.
    const auto counted = [](void* context, unsigned long bytes) {
        auto& budget = *static_cast<Budget*>(context);
        // DCMTK reports a running total, so it replaces the old number and is not added to it.
        budget.bytes = qint64(bytes);
        if (budget.exceeded || budget.late)
            return;
        // An object of exactly the permitted size still passes.
        budget.exceeded = budget.bytes > budget.mostBytes;
        budget.late = budget.deadline.hasExpired();
        if (budget.exceeded || budget.late)
            ::shutdown(budget.socket, SHUT_RDWR);
    };
    T_ASC_PresentationContextID contextId = 0;
    auto dataset = std::make_unique<DcmDataset>();
    DcmDataset* target = dataset.get();
    const OFCondition result = DIMSE_receiveDataSetInMemory(native_, DIMSE_NONBLOCKING, silenceSeconds(),
                                                            &contextId, &target, counted, &budget);
    receivedBytes_ = budget.bytes;
    // Tested before the result, because our own cut shows up there as a mere read failure and
    // would hide the real reason.
    if (budget.exceeded || budget.late) {
        released_ = true;
        throw Error(budget.exceeded ? QString("Objektet är större än %1 byte").arg(budget.mostBytes)
                                    : QString("DICOM-servern har inte svarat i tid"));
    }
    check(result, "Svaret kunde inte tas emot");
    return std::make_shared<DicomDataSet>(std::move(dataset));
}

void Association::abort()
{
    // Shuts the connection down but leaves the descriptor open; DCMTK still owns it and closes it
    // in the destructor.
    if (socket_ >= 0)
        ::shutdown(socket_, SHUT_RDWR);
    released_ = true;
}

bool Association::spokeWhileIdle() const
{
    pollfd watched{socket_, POLLIN, 0};
    // Asks without waiting. Data, a hang-up and a failed poll all count, as does a connection that
    // is already gone: in each case the association is unfit for another request.
    return socket_ < 0 || released_ || poll(&watched, 1, 0) != 0;
}

std::optional<std::size_t> waitForData(const std::vector<int>& sockets, int seconds,
                                       const std::function<bool()>& cancelled, std::size_t first)
{
    std::vector<pollfd> watched;
    for (const int socket : sockets)
        watched.push_back({socket, POLLIN, 0});
    // With 0 seconds the deadline has passed at once and no socket is looked at.
    for (const QDeadlineTimer deadline(seconds * 1000); !deadline.hasExpired();) {
        if (cancelled && cancelled())
            throw Error("Avbrutet");
        // The search starts at `first` and wraps round: for three sockets and first = 2 the order
        // is 2, 0, 1. A caller that moves `first` along keeps a busy socket from starving the
        // others. Any event counts, so a socket that hung up is returned too and its next read
        // tells why.
        if (poll(watched.data(), watched.size(), kPollMilliseconds) > 0)
            for (std::size_t looked = 0; looked < watched.size(); ++looked)
                if (const std::size_t index = (first + looked) % watched.size(); watched[index].revents != 0)
                    return index;
    }
    return std::nullopt;
}

} // namespace orvand::toolkit
