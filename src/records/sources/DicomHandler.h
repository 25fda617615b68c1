#pragma once
// The image source for one DICOM server. It keeps nothing between calls; ServerWalker does the asking.

#include "platform/dicom/net/DicomClient.h"
#include "records/sources/ImageHandler.h"

#include <QHash>

#include <optional>

namespace orvand {

class ServerWalker;

/// TAG_QUERYLEVEL. At any other level the server's objects are not found.
enum class QueryLevel { Image = 0, Study = 2 };

/// GETOBJEKTAS.
enum class Batching { OneByOne = 0, UidLists = 1, Wildcard = 2 };

/// What a store of a changed object must have left on a server that held the object before.
struct StoredChange {
    /// Changed, added or cleared by the store; their values are the sent object's.
    std::vector<DicomTag> attributes;
    /// The digest of the pixels that the store replaced; empty where it kept them.
    QByteArray formerPixels;
    /// Bulk values changed or cleared by the store; only a copy of the object can confirm them.
    std::vector<DicomTag> bulk;

    bool isEmpty() const { return attributes.empty() && formerPixels.isEmpty() && bulk.empty(); }
};

struct ServerSettings {
    QString localAe{};
    int localport = 0;
    QString remoteAe{};
    QString peer{};
    int port = 0;
    QueryLevel querylevel = QueryLevel::Image;
    Batching getAllObjectsAtOnce = Batching::OneByOne;
    QString searchtomstring = "\\";
    bool ifmaxmove = false;
    int maxmoveitems = 0;

    bool operator==(const ServerSettings&) const = default;
    DicomPeer dicomPeer() const { return {localAe, remoteAe, peer, port}; }
};

class DicomHandler : public ImageHandler, public ServerSettings {
public:
    DicomHandler(SourceSettings source, ServerSettings server);

    DicomRecord GetImage(const DicomObjectKey& key) override;
    DicomRecord GetDicomObjectWithMOVE(const DicomObjectKey& key) override;
    DicomDataSetPtr GetDicomThumbImage(const DicomObjectKey& key) override;
    int GetImageCount(const QStringList& patientIds) override;
    DicomRecords GetAllDataSets(const SearchItems& searchList, const SearchItems& whereList) override;
    DicomRecords GetImages(const QString& patientId, const QString& imageType, int imageCount) override;
    std::vector<ImageType> GetImageTypes(const QString& patientId, const SearchItems& items) override;
    void GetDataSet(const QString& patientId, const std::optional<SearchItems>& items,
                    TUlvVirtualTable& table) override;
    QString address() const override { return peer + " - " + remoteAe; }

    /// The whole object by C-MOVE; null when it did not come or the source is not included in moves.
    DicomDataSetPtr GetCompleteDicomDataSet(const DicomObjectKey& key);
    /// The same, but null also for an object of a hidden SOP class.
    DicomDataSetPtr GetDicomImage(const DicomObjectKey& key);

    /// Asks the server, after a store that it answered with success, whether it now holds what was
    /// sent of `change`. A server may keep its first copy of an instance and drop a second one. The
    /// attributes are asked by a query first; the object is fetched back, where the server gives
    /// objects, only when the answer cannot tell: for pixels, bulk values, and attributes that the
    /// server does not keep for queries. Empty where the server tells too little, as one that only
    /// stores does.
    std::optional<bool> holds(const DicomDataSet& sent, const StoredChange& change);

private:
    using Answers = std::vector<DicomDataSetPtr>;

    /// What a query answer tells of `change`: false for a value that differs, true only where it
    /// confirms everything, else empty.
    std::optional<bool> toldByQuery(const DicomDataSet& sent, const StoredChange& change);

    DicomDataSetPtr findObject(const DicomObjectKey& key, bool withIcon);
    int countOf(const QString& patientId);
    bool mayMove(int count) const;
    /// Moves the objects whose answers name no SOP class, gives the answers the class of the object, and
    /// drops those of a hidden class. Gives what was moved; nothing where the user, asked first unless
    /// `asked` says so, declined to move that many, and the answers are then kept unjudged.
    std::optional<QHash<QString, DicomDataSetPtr>> learnClasses(ServerWalker& walker, Answers& answers,
                                                                bool asked = false);
    /// A record for each answer: of the moved object for those in `toMove` or `moved` that arrive, else
    /// of the answer. What `toMove` brings is added to `moved`.
    DicomRecords recordsOf(ServerWalker& walker, const Answers& answers, const Answers& toMove,
                           QHash<QString, DicomDataSetPtr>& moved);
};

} // namespace orvand
