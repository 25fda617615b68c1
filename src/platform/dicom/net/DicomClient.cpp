/*
 * Runs DICOM verification, query, retrieval and storage as a client, on top of the associations of
 * the toolkit layer. Each service follows one path: propose contexts, check what was agreed, send
 * a zeroed request with a fresh message number, then wait for the response and turn a failure
 * status into a `DicomRefusal`. Queries and moves each keep an association for reuse, but opening
 * one kind first drops the other. A move also runs a listener for its duration, so a single loop
 * serves the server's responses and the incoming stores side by side. An association is put back
 * for reuse only after its final response has been read, so one that threw halfway is destroyed
 * with its local owner.
 */
#include "platform/dicom/net/DicomClient.h"

#include "platform/Error.h"
#include "platform/dicom/Toolkit.h"
#include "platform/dicom/net/Association.h"

#include <QHash>
#include <QHostInfo>
#include <QSet>

#include <dcmtk/dcmnet/dimse.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace orvand {
namespace {

using toolkit::Association;

// Context ids are odd and count up in the order of the proposals, so entry i of a list has the id
// 1 + 2 * i. The services with a single context use this one alone.
constexpr int kFirstContext = 1;

Association::Context uncompressed(const QByteArray& sopClass, bool relational = false)
{
    return {sopClass,
            {UID_LittleEndianExplicitTransferSyntax, UID_LittleEndianImplicitTransferSyntax},
            relational};
}

// The lookup gives an empty name for a UID it does not know, and then the bare UID is shown.
QString nameOf(const char* uid)
{
    const QString name = dcmFindNameOfUID(uid, "");
    return name.isEmpty() ? QString(uid) : QString("%1 (%2)").arg(name, uid);
}

// An association can be established although its context was refused, so the agreed syntax is
// checked here. Callers may then send on `kFirstContext` without asking again.
std::unique_ptr<Association> openService(const DicomPeer& peer, const char* sopClass, bool relational = false)
{
    auto association = std::make_unique<Association>(peer, std::vector{uncompressed(sopClass, relational)});
    if (!association->acceptedSyntax(kFirstContext))
        throw Error(QString("DICOM-servern erbjuder inte tjänsten %1.").arg(nameOf(sopClass)));
    return association;
}

/// What a store may convert an object to, in our order of preference: none of them loses anything.
constexpr E_TransferSyntax kLosslessSyntaxes[] = {
    EXS_LittleEndianExplicit, EXS_LittleEndianImplicit, EXS_DeflatedLittleEndianExplicit,
    EXS_JPEGLSLossless,       EXS_JPEGProcess14SV1,     EXS_JPEGProcess14,
    EXS_RLELossless,          EXS_JPEG2000LosslessOnly};

/// As the user reads a syntax in a refusal; DCMTK's own names are English.
QString labelOf(E_TransferSyntax syntax)
{
    static const QHash<int, QString> labels{
        {EXS_LittleEndianExplicit, "okomprimerad"},
        {EXS_LittleEndianImplicit, "okomprimerad (implicit)"},
        {EXS_BigEndianExplicit, "okomprimerad (omvänd byteordning)"},
        {EXS_DeflatedLittleEndianExplicit, "packad med deflate"},
        {EXS_JPEGProcess1, "JPEG med förlust"},
        {EXS_JPEGProcess2_4, "JPEG 12 bitar med förlust"},
        {EXS_JPEGProcess14, "JPEG förlustfri"},
        {EXS_JPEGProcess14SV1, "JPEG förlustfri (första ordningen)"},
        {EXS_JPEGLSLossless, "JPEG-LS förlustfri"},
        {EXS_JPEGLSLossy, "JPEG-LS nästan förlustfri"},
        {EXS_JPEG2000LosslessOnly, "JPEG 2000 förlustfri"},
        {EXS_JPEG2000, "JPEG 2000"},
        {EXS_RLELossless, "RLE förlustfri"},
    };
    // A syntax without a label falls back to its UID.
    return labels.value(syntax, DcmXfer(syntax).getXferID());
}

/// The syntaxes that a store proposes, each in a context of its own, so that the answer tells which
/// one the server takes: the chosen one, the object's own where it loses nothing, then every lossless
/// one.
std::vector<E_TransferSyntax> storeSyntaxes(E_TransferSyntax chosen, TransferCode own)
{
    std::vector<E_TransferSyntax> syntaxes{chosen};
    const auto add = [&](E_TransferSyntax syntax) {
        // Skips the unknown syntax and any already listed, so each is proposed once and the order
        // of preference holds. With explicit little endian chosen and JPEG-LS lossless as the
        // object's own, the list starts with these two and goes on with implicit little endian.
        if (syntax != EXS_Unknown && std::ranges::count(syntaxes, syntax) == 0)
            syntaxes.push_back(syntax);
    };
    add(E_TransferSyntax(toolkit::syntaxOf(own)));
    for (const E_TransferSyntax syntax : kLosslessSyntaxes)
        add(syntax);
    return syntaxes;
}

T_DIMSE_Message blankMessage(T_DIMSE_Command command)
{
    T_DIMSE_Message message;
    // The message is a C struct with a union of all requests and responses. Zeroing it leaves no
    // optional field marked as present and every text field empty.
    std::memset(&message, 0, sizeof message);
    message.CommandField = command;
    return message;
}

// Works for any request of the union that has these three fields. Call it after `blankMessage` and
// before `send`.
template <typename Request>
void address(Request& request, Association& association, const char* sopClass)
{
    // The counter belongs to the association, so successive requests on a reused one get different
    // numbers.
    request.MessageID = association.native()->nextMsgID++;
    qstrncpy(request.AffectedSOPClassUID, sopClass, sizeof request.AffectedSOPClassUID);
    // Of the requests sent here only C-ECHO has no data set. The others announce one, so their
    // `send` must be given it.
    request.DataSetType =
        std::is_same_v<Request, T_DIMSE_C_EchoRQ> ? DIMSE_DATASET_NULL : DIMSE_DATASET_PRESENT;
}

// Gives the index of a readable socket and throws on silence, where `waitForData` gives nothing.
std::size_t awaitData(const std::vector<int>& sockets, const std::function<bool()>& cancelled,
                      QDeadlineTimer deadline = QDeadlineTimer::Forever, std::size_t first = 0)
{
    // Rounds up to whole seconds, so that a remainder of 1 ms waits 1 s instead of none, and 1001
    // ms waits 2 s. An expired deadline gives 0, and 200 s left is capped at the 60 s of allowed
    // silence.
    const int seconds =
        deadline.isForever()
            ? toolkit::kSilenceSeconds
            : int(std::clamp<qint64>((deadline.remainingTime() + 999) / 1000, 0, toolkit::kSilenceSeconds));
    const auto ready = toolkit::waitForData(sockets, seconds, cancelled, first);
    // Either limit can end the wait. The deadline decides the message: a peer that was silent for
    // 60 s with time left is reported as not answering.
    if (!ready)
        throw Error(deadline.hasExpired() ? "Hämtningen tog för lång tid" : "DICOM-servern svarar inte");
    return *ready;
}

// Reads only the command part. A data set that follows it is left to the caller, who must read it
// before asking for the next response. A release by the peer in place of an answer counts as an
// unexpected response.
T_DIMSE_Message awaitResponse(Association& association, T_DIMSE_Command expected,
                              const std::function<bool()>& cancelled)
{
    awaitData({association.socket()}, cancelled);
    T_DIMSE_Message message = blankMessage(DIMSE_NOTHING);
    if (!association.receive(message) || message.CommandField != expected)
        throw Error("DICOM-servern skickade ett oväntat svar");
    return message;
}

// Shows the status in hexadecimal, as DICOM tables write it: 42754 becomes A702H. The type
// `DicomRefusal` lets a caller tell an answered failure from a lost connection or a time-out.
[[noreturn]] void refuse(const char* service, DIC_US status)
{
    throw DicomRefusal(
        QString("%1 misslyckades med status %2H").arg(service, QString::number(status, 16).toUpper()));
}

/// Our own application entity for the time of one move.
class MoveReceiver {
public:
    // `uids` are compared with trimmed text, so they must come trimmed. An empty `belongs` accepts
    // every asked object.
    struct Wanted {
        QStringList uids;
        std::function<bool(const DicomDataSet&)> belongs;
        qint64 largestObject = 0;
        qint64 largestMove = 0;
    };

    // The budget is the limit per object times the number of asked objects, with the total as a
    // ceiling. At 512 MiB and 2 GiB, three objects give 1.5 GiB, and five give 2 GiB instead of
    // 2.5. The initialisers read `wanted_`, as the parameter has already been moved from.
    MoveReceiver(int port, toolkit::Caller server, Wanted wanted, QDeadlineTimer deadline)
        : network_(port), server_(std::move(server)), wanted_(std::move(wanted)),
          bytesLeft_(std::min(wanted_.largestMove,
                              wanted_.largestObject * std::max<qint64>(1, wanted_.uids.size()))),
          deadline_(deadline)
    {
    }

    /// The listening socket, then those of the senders.
    std::vector<int> sockets() const
    {
        std::vector<int> all{network_.listeningSocket()};
        for (const auto& sender : senders_)
            all.push_back(sender->socket());
        return all;
    }

    // Takes an index into the list that `sockets` gave last. Index 0 is the listener and index i
    // is sender i - 1. A call may add or remove a sender, so fetch the list anew before the next
    // wait.
    void serve(std::size_t socketIndex)
    {
        if (socketIndex == 0) {
            if (auto sender = Association::accept(network_, server_)) {
                // The new sender shares the deadline of the whole move, so a slow one cannot
                // prolong it.
                sender->setDeadline(deadline_);
                senders_.push_back(std::move(sender));
            }
        } else if (!answer(*senders_[socketIndex - 1])) {
            senders_.erase(senders_.begin() + socketIndex - 1);
        }
    }

    /// Gives the senders a moment to release their associations in good order.
    std::vector<DicomDataSetPtr> finish()
    {
        // Runs after the final response, when stores may still be under way, so objects can still
        // be added here. It ends when the senders are gone, the deadline has passed, or a second
        // goes by with nothing to read.
        for (std::size_t next = 0; !senders_.empty() && !deadline_.hasExpired();) {
            const auto ready = toolkit::waitForData(sockets(), 1, {}, next);
            if (!ready)
                break;
            serve(*ready);
            next = *ready + 1;
        }
        // A member is not moved implicitly on return, and without the move the vector would be
        // copied. The receiver holds no objects afterwards.
        return std::move(objects_);
    }

private:
    // `Refused` means that the data set was read in full, so the association is still in step and
    // gets a failure response. `Cut` means that the connection was aborted and no response can
    // follow.
    enum class Outcome { Taken, Refused, Cut };

    /// False when the sender is done. A broken one shows in the final status of the move.
    bool answer(Association& sender)
    try {
        T_DIMSE_Message request = blankMessage(DIMSE_NOTHING);
        const auto context = sender.receive(request);
        // A server may verify our title before or between its stores. The echo is answered and the
        // sender stays.
        if (context && request.CommandField == DIMSE_C_ECHO_RQ)
            return DIMSE_sendEchoResponse(sender.native(), *context, &request.msg.CEchoRQ, STATUS_Success,
                                          nullptr)
                .good();
        if (!context || request.CommandField != DIMSE_C_STORE_RQ)
            return false;
        const Outcome outcome = take(sender, request.msg.CStoreRQ);
        if (outcome == Outcome::Cut)
            return false;
        T_DIMSE_Message response = blankMessage(DIMSE_C_STORE_RSP);
        response.msg.CStoreRSP.DimseStatus =
            outcome == Outcome::Taken ? STATUS_Success : STATUS_STORE_Refused_NotAuthorized;
        return DIMSE_sendStoreResponse(sender.native(), *context, &request.msg.CStoreRQ,
                                       &response.msg.CStoreRSP, nullptr)
            .good();
    } catch (const Error&) {
        // An error ends this sender alone. `serve` then drops it, while the move and the other
        // senders go on.
        return false;
    }

    /// What was not asked for, or came before, is not even read: a sender could otherwise keep the move
    /// busy for as long as it likes. Nor is anything once the move holds all the bytes it may.
    Outcome take(Association& sender, const T_DIMSE_C_StoreRQ& request)
    {
        const QString uid = QString::fromLatin1(request.AffectedSOPInstanceUID).trimmed();
        // Decided from the command alone, before the data set is read. Since `arrived_` holds only
        // kept objects, one that was refused earlier may be sent again.
        if (!wanted_.uids.contains(uid) || arrived_.contains(uid) || bytesLeft_ <= 0) {
            sender.abort();
            return Outcome::Cut;
        }
        // The tighter limit applies: with 512 MiB per object and 100 MiB left in the budget, the
        // next object may have 100 MiB.
        const qint64 most = std::min(wanted_.largestObject, bytesLeft_);
        DicomDataSetPtr object;
        try {
            object = sender.receiveData(most);
        } catch (const Error&) {
            // One that would pass the move's total leaves no room for any other.
            if (sender.receivedBytes() > most && most == bytesLeft_)
                bytesLeft_ = 0;
            throw;
        }
        // The UID inside the object must match the one in the command, as only the latter was
        // checked against the asked ones.
        if (object->GetText(tags::SOPInstanceUID).trimmed() != uid ||
            (wanted_.belongs && !wanted_.belongs(*object)))
            return Outcome::Refused;
        // Only a kept object uses up budget and marks its UID as arrived.
        bytesLeft_ -= sender.receivedBytes();
        arrived_.insert(uid);
        objects_.push_back(std::move(object));
        return Outcome::Taken;
    }

    toolkit::Network network_;
    toolkit::Caller server_;
    Wanted wanted_;
    // Must stay declared after `wanted_`, since members are initialised in order of declaration
    // and this one is computed from it.
    qint64 bytesLeft_;
    QDeadlineTimer deadline_;
    // In the same order as their sockets, one place behind because of the listener.
    std::vector<std::unique_ptr<Association>> senders_;
    QSet<QString> arrived_;
    std::vector<DicomDataSetPtr> objects_;
};

/// The addresses that the server may call from: those that it is reached at.
QList<QHostAddress> addressesOf(const QString& host)
{
    // A literal address needs no lookup. A name is resolved with a blocking call that can give
    // several addresses, or none when it fails.
    if (const QHostAddress literal(host.trimmed()); !literal.isNull())
        return {literal};
    return QHostInfo::fromName(host.trimmed()).addresses();
}

/// Servers share the local port, and one move must not take the objects of another.
std::unique_lock<std::timed_mutex> awaitTurnToMove(const std::function<bool()>& cancelled)
{
    // One mutex for the whole process, whichever client or server the move is for.
    static std::timed_mutex moving;
    std::unique_lock lock(moving, std::defer_lock);
    // Waits in slices of 50 ms, so that a cancellation is noticed while another move holds the
    // lock.
    while (!lock.try_lock_for(std::chrono::milliseconds(50)))
        if (cancelled && cancelled())
            throw Error("Avbrutet");
    return lock;
}

} // namespace

DicomClient::DicomClient(DicomPeer peer, std::function<bool()> cancelled)
    : peer_(std::move(peer)), cancelled_(std::move(cancelled))
{
}

DicomClient::~DicomClient() = default;

void DicomClient::Echo()
{
    const auto association = openService(peer_, UID_VerificationSOPClass);
    T_DIMSE_Message request = blankMessage(DIMSE_C_ECHO_RQ);
    address(request.msg.CEchoRQ, *association, UID_VerificationSOPClass);
    association->send(kFirstContext, request);
    const DIC_US status = awaitResponse(*association, DIMSE_C_ECHO_RSP, cancelled_).msg.CEchoRSP.DimseStatus;
    // The exchange is complete whatever the status says, so the association may be released in
    // good order even when `refuse` throws next.
    association->setBusy(false);
    if (status != STATUS_Success)
        refuse("C-ECHO", status);
}

std::vector<DicomDataSetPtr> DicomClient::Find(const DicomDataSet& identifier)
{
    const char* model = UID_FINDPatientRootQueryRetrieveInformationModel;
    // Some servers allow a client only one association.
    moves_.reset();
    // Held here meanwhile, so that an association that failed is not used again.
    auto association = queries_ ? std::move(queries_) : openService(peer_, model);
    T_DIMSE_Message request = blankMessage(DIMSE_C_FIND_RQ);
    address(request.msg.CFindRQ, *association, model);
    association->send(kFirstContext, request, identifier.encoded(TransferCode::LittleEndianExplicit).get());

    std::vector<DicomDataSetPtr> answers;
    for (;;) {
        const auto response = awaitResponse(*association, DIMSE_C_FIND_RSP, cancelled_).msg.CFindRSP;
        // A data set follows its response on the same connection, so it is read before the status
        // is judged. Left unread, it would be in the way of the next response.
        const auto answer = response.DataSetType == DIMSE_DATASET_NULL ? nullptr : association->receiveData();
        // Each pending response carries one match, and the first that is not pending ends the
        // query. A failure status throws before the association is put back, so the next query
        // opens a new one.
        if (!DICOM_PENDING_STATUS(response.DimseStatus)) {
            association->setBusy(false);
            if (response.DimseStatus != STATUS_Success)
                refuse("C-FIND", response.DimseStatus);
            queries_ = std::move(association);
            return answers;
        }
        if (answer)
            answers.push_back(answer);
    }
}

std::vector<DicomDataSetPtr> DicomClient::Move(const DicomDataSet& identifier, int localPort,
                                               const std::function<bool(const DicomDataSet&)>& belongs)
{
    if (localPort < 1 || localPort > 0xFFFF)
        throw Error(QString("Den lokala porten %1 är ogiltig").arg(localPort));
    // Some servers allow a client only one association.
    queries_.reset();
    // Declared before `receiver` and therefore released after it: the listener is gone before
    // another move gets its turn. The time spent waiting here does not count against the deadline,
    // which is set below.
    const auto turn = awaitTurnToMove(cancelled_);
    QStringList uids;
    // A list of UIDs is one text value separated by backslashes. Padding is trimmed so that the
    // comparison in `take` holds.
    for (const QString& uid : identifier.GetText(tags::SOPInstanceUID).split('\\', Qt::SkipEmptyParts))
        uids.append(uid.trimmed());
    // Each object may take as long as the server may stay silent, and the answer once more.
    const QDeadlineTimer deadline(std::chrono::seconds(toolkit::kSilenceSeconds) * (uids.size() + 1));
    // The port must be open before the request goes out, since the server may call back as soon as
    // it has read it.
    MoveReceiver receiver(localPort, {peer_.localAe, peer_.remoteAe, addressesOf(peer_.host)},
                          {uids, belongs, largestObject, largestMove}, deadline);

    const char* model = UID_MOVEPatientRootQueryRetrieveInformationModel;
    // A server may have ended the association that waited since the last move.
    if (moves_ && moves_->spokeWhileIdle()) {
        moves_->abort();
        moves_.reset();
    }
    auto association = moves_ ? std::move(moves_) : openService(peer_, model, true);
    // Set anew for each move, since a newly opened association may have been agreed on other
    // terms.
    relational_ = association->agreedRelational(model);
    T_DIMSE_Message request = blankMessage(DIMSE_C_MOVE_RQ);
    address(request.msg.CMoveRQ, *association, model);
    // The server looks up this title in its own settings to find where to send. It is the title
    // that the receiver expects to be called by.
    qstrncpy(request.msg.CMoveRQ.MoveDestination, peer_.localAe.trimmed().toLatin1(), sizeof(DIC_AE));
    association->send(kFirstContext, request, identifier.encoded(TransferCode::LittleEndianExplicit).get());

    DIC_US status = STATUS_MOVE_Pending_SubOperationsAreContinuing;
    for (std::size_t next = 0; DICOM_PENDING_STATUS(status);) {
        // The list is built anew each round, as `serve` may have changed the senders. The
        // request's own socket goes last, so each index before it suits `serve`.
        std::vector<int> sockets = receiver.sockets();
        sockets.push_back(association->socket());
        const std::size_t ready = awaitData(sockets, cancelled_, deadline, next);
        // The search starts after the socket served last, so that a busy sender cannot keep the
        // server's responses waiting.
        next = ready + 1;
        if (ready + 1 < sockets.size()) {
            receiver.serve(ready);
            continue;
        }
        const auto response = awaitResponse(*association, DIMSE_C_MOVE_RSP, cancelled_).msg.CMoveRSP;
        // The content is not used, but it must be read off the connection before the next
        // response.
        if (response.DataSetType != DIMSE_DATASET_NULL)
            association->receiveData();
        status = response.DimseStatus;
    }
    association->setBusy(false);
    // Kept before the status is judged, so a move that the server refused still leaves its
    // association for the next.
    moves_ = std::move(association);
    auto objects = receiver.finish();
    // A failure counts only when nothing arrived. If two of three objects came, those two are
    // returned, and the caller must compare them with what was asked.
    if (status != STATUS_Success && objects.empty())
        refuse("C-MOVE", status);
    return objects;
}

bool DicomClient::RetrievesRelationally()
{
    // Asks the server only while the answer is unknown. The association opened for the question
    // stays in `moves_` for the next move. If opening it throws, the answer remains unknown and
    // the next call tries again.
    if (!relational_) {
        queries_.reset();
        const char* model = UID_MOVEPatientRootQueryRetrieveInformationModel;
        moves_ = openService(peer_, model, true);
        relational_ = moves_->agreedRelational(model);
    }
    return *relational_;
}

void DicomClient::StoreToServer(const DicomDataSet& object, TransferCode code)
{
    const QByteArray sopClass = object.GetText(tags::SOPClassUID).toLatin1();
    const QByteArray instance = object.GetText(tags::SOPInstanceUID).toLatin1();
    if (sopClass.isEmpty() || instance.isEmpty())
        throw Error("Objektet saknar SOP-klassens eller instansens UID");

    auto data = object.encoded(code);
    // Edited pixels would be coded anew in a lossy own syntax, which the user did not choose.
    const auto syntaxes =
        storeSyntaxes(data->getCurrentXfer(), object.keepsItsSyntaxWithoutLoss() ? object.GetTransferSyntax()
                                                                                 : TransferCode::Unknown);
    std::vector<Association::Context> contexts;
    for (const E_TransferSyntax syntax : syntaxes)
        contexts.push_back({sopClass, {DcmXfer(syntax).getXferID()}});
    Association association(peer_, contexts);

    // A codec that cannot take these pixels leaves them uncompressed, which this server may refuse.
    int context = 0;
    // Stays true only if every context looked at was refused for its class. One refusal for
    // another reason is enough to give the message that lists the syntaxes.
    bool classRefused = true;
    for (std::size_t i = 0; i < syntaxes.size() && !context; ++i) {
        const int id = kFirstContext + 2 * int(i);
        classRefused = classRefused && association.refusedClass(id);
        if (!association.acceptedSyntax(id))
            continue;
        // Entry 0 is the syntax that `data` already has. Any later one is encoded from the object
        // again, not from the previous attempt.
        if (i > 0)
            data = object.encoded(toolkit::codeOf(syntaxes[i]));
        // An accepted context is used only if the encoding came out in its syntax. Otherwise the
        // search goes on, since data must be sent in the syntax agreed for its context.
        if (data->getCurrentXfer() == syntaxes[i])
            context = id;
    }
    if (!context) {
        QStringList names;
        for (const E_TransferSyntax syntax : syntaxes)
            names.append(labelOf(syntax));
        // The class by its UID, which the server's own settings name it by.
        throw Error(classRefused ? QString("DICOM-servern tar inte emot objekt av klassen %1.").arg(sopClass)
                                 : QString("DICOM-servern tar inte emot objekt av klassen %1 i någon "
                                           "överföringssyntax som bilden kan skickas i utan förlust (%2).")
                                       .arg(QString(sopClass), names.join(", ")));
    }

    T_DIMSE_Message request = blankMessage(DIMSE_C_STORE_RQ);
    address(request.msg.CStoreRQ, association, sopClass);
    qstrncpy(request.msg.CStoreRQ.AffectedSOPInstanceUID, instance, sizeof(DIC_UI));
    association.send(context, request, data.get());
    const DIC_US status = awaitResponse(association, DIMSE_C_STORE_RSP, cancelled_).msg.CStoreRSP.DimseStatus;
    association.setBusy(false);
    // A warning such as B000H means that the object was stored, perhaps with changes, so it counts
    // as success.
    if (status != STATUS_Success && !DICOM_WARNING_STATUS(status))
        refuse("C-STORE", status);
}

void DicomClient::DeleteOnServer(const DicomDataSet&)
{
    throw Error("DICOM har ingen tjänst för att radera ett objekt på en server");
}

} // namespace orvand
