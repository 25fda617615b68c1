#pragma once
// All configured sources together. Each is asked with the forms of the patient id that it uses, and
// one that fails is reported and skipped, so the others still answer.

#include "records/sources/ImageHandler.h"

#include <mutex>

namespace orvand {

class ImageMultiHandler : public ImageHandler {
public:
    /// Servers, then folders. A source stays valid for as long as the composite lives.
    std::vector<ImageHandler*> m_handlers() const;

    /// Sources whose settings are unchanged stay the same objects. The others are retired: no
    /// lookup asks them again, but a running fetch and their records can still use them.
    void replaceSources(std::vector<std::unique_ptr<ImageHandler>> sources);

    /// Keeps a source for the records that will point to it, without making it part of any lookup.
    ImageHandler* adopt(std::unique_ptr<ImageHandler> source);

    DicomRecord GetImage(const DicomObjectKey& key) override;
    DicomRecord GetDicomObjectWithMOVE(const DicomObjectKey& key) override;
    DicomDataSetPtr GetDicomThumbImage(const DicomObjectKey& key) override;
    int GetImageCount(const QStringList& patientIds) override;
    DicomRecords GetAllDataSets(const SearchItems& searchList, const SearchItems& whereList) override;
    DicomRecords GetImages(const QString& patientId, const QString& imageType, int imageCount) override;
    std::vector<ImageType> GetImageTypes(const QString& patientId, const SearchItems& items) override;
    void GetDataSet(const QString& patientId, const std::optional<SearchItems>& items,
                    TUlvVirtualTable& table) override;

    enum class Kind { Servers, Folders };
    /// As GetImageTypes, but from one kind of source, and unsorted.
    std::vector<ImageType> imageTypesFrom(Kind kind, const QString& patientId,
                                          const SearchItems& items) const;
    bool connectsToServers() const;

    /// As GetImages, but from the sources that take part in image groups.
    DicomRecords GetImagesForGrouping(const QString& patientId, const QString& imageType, int imageCount);

private:
    using Choice = bool SourceSettings::*;
    using Lookup = DicomRecord (ImageHandler::*)(const DicomObjectKey&);

    void forEachSource(Choice chosen, const std::function<void(ImageHandler&)>& work) const;
    DicomRecord firstRecord(Lookup lookup, const DicomObjectKey& key) const;
    DicomRecords imagesFrom(Choice chosen, const QString& patientId, const QString& imageType,
                            int imageCount) const;

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<ImageHandler>> owned_;
    std::vector<ImageHandler*> active_;
};

} // namespace orvand
