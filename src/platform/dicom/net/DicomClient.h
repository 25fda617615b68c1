#pragma once
// The network services of one DICOM server: verification, query and retrieval under Patient Root,
// and storage. Calls block, have time-outs and throw Error. One client serves one thread.

#include "platform/Error.h"
#include "platform/dicom/DicomDataSet.h"

#include <functional>

namespace orvand {

struct DicomPeer {
    QString localAe;
    QString remoteAe;
    QString host;
    int port = 0;
};

/// The server was reached, and answered the request with a failure status.
class DicomRefusal : public Error {
public:
    using Error::Error;
};

namespace toolkit {
class Association;
}

class DicomClient {
public:
    /// `cancelled` is polled while waiting; when it gives true the running call throws.
    explicit DicomClient(DicomPeer peer, std::function<bool()> cancelled = {});
    ~DicomClient();

    /// C-ECHO; throws with the reason unless the server answers.
    void Echo();

    /// C-FIND. Successive queries share one association.
    std::vector<DicomDataSetPtr> Find(const DicomDataSet& identifier);

    /// C-MOVE to our own title, which listens on `localPort` for just as long as the move lasts.
    /// Moves run one at a time in the process. A move that fails part-way gives what arrived.
    /// Only this server is let in, by its address and its title. Only the objects that `identifier` names
    /// by SOP instance UID are taken, each once, the first that comes, and only when `belongs` says so;
    /// the association that sends any other is cut off as it arrives, unread, and so is one that sends an
    /// object larger than `largestObject` or one that would pass the move's total: `largestObject` for each
    /// asked object, and never more than `largestMove`. The objects are held in memory. The move fails once
    /// it has lasted the silence allowed to a server for each asked object and once more.
    std::vector<DicomDataSetPtr> Move(const DicomDataSet& identifier, int localPort,
                                      const std::function<bool(const DicomDataSet&)>& belongs = {});

    /// Whether the server lets a move name objects without their study and series.
    bool RetrievesRelationally();

    /// C-STORE in `code` or, when the server refuses that, in a syntax that it takes and that loses
    /// nothing. Never converts to a lossy syntax other than `code`.
    void StoreToServer(const DicomDataSet& object, TransferCode code);

    /// Always throws: DICOM has no service that deletes.
    [[noreturn]] void DeleteOnServer(const DicomDataSet& object);

    /// The most bytes of one moved object; a cone-beam volume of a whole jaw has a few hundred million.
    qint64 largestObject = qint64(512) << 20;
    /// The most bytes that one move holds in memory, whatever it asked for.
    qint64 largestMove = qint64(2) << 30;

private:
    DicomPeer peer_;
    std::function<bool()> cancelled_;
    std::unique_ptr<toolkit::Association> queries_;
    /// Carries each move after the first, since a server may count every association as a client.
    std::unique_ptr<toolkit::Association> moves_;
    std::optional<bool> relational_;
};

} // namespace orvand
