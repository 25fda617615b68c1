#pragma once
// A place that holds DICOM objects: a server, a folder tree, or all of them together.
// Once a source is in use its settings stay as they are, so any thread may ask it. Failures throw.

#include "records/sources/PatientIds.h"
#include "records/sources/SearchItem.h"

#include <QSet>

namespace orvand {

class DicomImageData;
class TUlvVirtualTable;

using DicomRecord = std::shared_ptr<DicomImageData>;
using DicomRecords = std::vector<DicomRecord>;

enum class TThumbTypes { ttHelaBilden, ttEndastThumbnail, ttEndastInfo };

/// Names one object of one patient. Study and series may be empty.
struct DicomObjectKey {
    QString patientId;
    QString sopInstanceUid;
    QString studyUid{};
    QString seriesUid{};

    static DicomObjectKey of(const DicomDataSet& object);
};

/// How a source wants grey or colour objects stored.
struct StorageRule {
    TransferCode transferSyntax = TransferCode::Deflated;
    int lossyCompression = 0;
    /// 0 for no limit.
    int maxMegabytes = 0;
    bool colorSpaceConversion = true;

    bool operator==(const StorageRule&) const = default;
};

struct SourceSettings {
    QString servernamn{};
    int uniktnr = 0;
    /// A stored colour.
    int color = 0;
    TPatientIdType PatientIdType = TPatientIdType::pidMedBindestreck;
    TThumbTypes ThumbType = TThumbTypes::ttHelaBilden;
    bool AutoConnect = false;
    bool IncludeInMove = false;
    bool IncludeInBildGruppering = false;
    bool IncludeInthumbnailsearch = false;
    bool UlvenorPACS = false;
    bool DoStore = false;
    bool Ifnothumbgetimage = false;
    bool Ifonlyinfo_thumbgetimage = false;
    /// M_TRANSFERSYNTAX, M_LOSSYCOMPRESSION, MAXPIXELDATASIZERTG and COLORSPACECONVERSION.
    StorageRule grey{};
    /// Their RGB twins.
    StorageRule rgb{};
    /// The UIDs in DICOMSOPCLASSES; without the list no object is hidden.
    std::optional<QSet<QString>> sopClasses{};

    bool operator==(const SourceSettings&) const = default;
    bool IsSopClassHidden(const QString& sopClassUid) const
    {
        return sopClasses && !sopClasses->contains(sopClassUid);
    }
    const StorageRule& ruleFor(const DicomDataSet& object) const;
    /// The text that refuses an object whose pixels exceed the source's limit; empty when they don't.
    QString sizeRefusal(const DicomDataSet& object) const;
};

class ImageHandler : public SourceSettings {
public:
    explicit ImageHandler(SourceSettings settings = {}) : SourceSettings(std::move(settings)) {}
    virtual ~ImageHandler() = default;
    ImageHandler(const ImageHandler&) = delete;

    /// A record that fetches its pixels when it is drawn; null when the object is not here.
    virtual DicomRecord GetImage(const DicomObjectKey& key) = 0;
    /// The same with the whole object in memory.
    virtual DicomRecord GetDicomObjectWithMOVE(const DicomObjectKey& key) = 0;
    /// The object's attributes and icon, without its pixels.
    virtual DicomDataSetPtr GetDicomThumbImage(const DicomObjectKey& key) = 0;
    /// The objects under any of these forms of one patient's id.
    virtual int GetImageCount(const QStringList& patientIds) = 0;
    /// Across patients. An item on the icon image sequence asks for icons.
    virtual DicomRecords GetAllDataSets(const SearchItems& searchList, const SearchItems& whereList) = 0;
    /// `imageType` is as for TypeFilter; `imageCount` is how many the caller expects.
    virtual DicomRecords GetImages(const QString& patientId, const QString& imageType, int imageCount) = 0;
    /// One for each object and item.
    virtual std::vector<ImageType> GetImageTypes(const QString& patientId, const SearchItems& items) = 0;
    /// Adds a row for each matching object. Without items, the table's WHERE clause gives them.
    virtual void GetDataSet(const QString& patientId, const std::optional<SearchItems>& items,
                            TUlvVirtualTable& table) = 0;

    /// Names the source in a message.
    virtual QString address() const { return servernamn; }

    /// The composite that this source belongs to, if any.
    ImageHandler* allSources = nullptr;
};

} // namespace orvand
