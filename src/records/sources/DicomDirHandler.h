#pragma once
// The image source for a folder tree of DICOM files, which are recognised by their content alone.
// Its records hold headers only, and read their pixels from the file when they are drawn.

#include "records/sources/FolderIndex.h"
#include "records/sources/ImageHandler.h"

namespace orvand {

class PatientNames;

/// SUBDIRSSTYLE. Any other value is as WholeTree.
enum class SubfolderStyle { WholeTree = 0, ById = 1, ByName = 2 };

struct FolderSettings {
    /// Ends with a slash.
    QString dicomdirkatalog{};
    SubfolderStyle Subdirsstyle = SubfolderStyle::WholeTree;

    bool operator==(const FolderSettings&) const = default;
};

class DicomDirHandler : public ImageHandler, public FolderSettings {
public:
    /// `names` is needed for the style ByName only.
    DicomDirHandler(SourceSettings source, FolderSettings folder, std::shared_ptr<PatientNames> names = {});

    DicomRecord GetImage(const DicomObjectKey& key) override;
    DicomRecord GetDicomObjectWithMOVE(const DicomObjectKey& key) override;
    DicomDataSetPtr GetDicomThumbImage(const DicomObjectKey& key) override;
    int GetImageCount(const QStringList& patientIds) override;
    DicomRecords GetAllDataSets(const SearchItems& searchList, const SearchItems& whereList) override;
    DicomRecords GetImages(const QString& patientId, const QString& imageType, int imageCount) override;
    std::vector<ImageType> GetImageTypes(const QString& patientId, const SearchItems& items) override;
    void GetDataSet(const QString& patientId, const std::optional<SearchItems>& items,
                    TUlvVirtualTable& table) override;
    QString address() const override { return dicomdirkatalog; }

    /// Null when the object is not here or the source is not included in moves.
    DicomDataSetPtr GetCompleteDicomDataSet(const DicomObjectKey& key);

    /// Below the root, without a slash at either end; empty when the whole tree is searched.
    QString GetPatientSubfolder(const QString& patientId) const;
    /// Where the patient's new objects go; ends with a slash.
    QString storeFolder(const QString& patientId) const;

    /// Null when the file has come to hold another object or another patient's.
    static DicomDataSetPtr loadChecked(const QString& path, const DicomObjectKey& key,
                                       DicomDataSet::Extent extent);

private:
    struct Found {
        DicomDataSetPtr object;
        QString path;
    };

    QString searchFolder(const QString& patientId) const;
    std::vector<TDICOMFileListInfo> filesOf(const QString& patientId);
    std::vector<Found> headersOf(const std::vector<TDICOMFileListInfo>& files) const;
    Found lookUp(const DicomObjectKey& key, DicomDataSet::Extent extent);

    std::shared_ptr<PatientNames> names_;
    FolderIndex index_;
};

} // namespace orvand
