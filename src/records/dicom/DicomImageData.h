#pragma once
// The image record of one DICOM object. It may hold only a query answer or a header, and fetches the
// whole object when that is needed. Any thread may use a record, but only one at a time.

#include "records/dicom/RenderCache.h"
#include "records/images/UlvImageData.h"
#include "records/sources/ImageHandler.h"

#include <map>

namespace orvand {

class DicomDirHandler;
class DicomHandler;

enum class FetchState {
    Normal,
    InfoOnly,  ///< A query answer whose icon is to show its attributes, without a fetch.
    WantsIcon, ///< Its icon is fetched even from a source that gives only information.
};

/// Translated: a server answered a store with success but kept its earlier copy of the object.
QString serverKeptItsCopyText();
QString storeUnconfirmedText();

/// The workstation's setting DICOM/VOILUTMode.
VoiMode currentVoiMode();

class DicomImageData : public UlvImageData {
public:
    /// An object that is not stored yet. `handler`, which may be null, is where Store puts it.
    DicomImageData(ImageHandler* handler, DicomDataSetPtr dataset, QString fnamn = {});
    /// An object, or part of one, that `source` holds and can give again.
    static DicomRecord heldBy(ImageHandler& source, DicomDataSetPtr dataset, QString file = {});
    /// Deletes the object's render cache.
    ~DicomImageData() override;

    QImage GetGraphic(int frame = 0) override;
    QImage GetGraphic32(int frame = 0) override;
    QImage GetIconGraphic(int frame = 0) override;
    /// The SOP instance UID for a server, else the file name.
    QString GetLocation() const override;
    QString GetDcmValue(int groupId, int itemId) const override;
    /// To `m_handler`, in `FPD_TransferSyntax`, with a new icon and the source's JPEG 2000 settings.
    bool Store(bool silenterrors, QString& errorres) override;
    /// Stores `object` and holds it from then on. After a failure the record is as it was, and the
    /// failure has been shown, unless the store is in doubt (`storeDoubt`).
    bool storeInstead(DicomDataSetPtr object, ImageHandler& target, TransferCode code);
    /// Why a server that answered the last store with success may not hold what it was sent: it kept
    /// its earlier copy, or could not be asked. Empty otherwise.
    const QString& storeDoubt() const { return storeDoubt_; }
    bool Delete() override;

    /// What is in memory just now.
    const DicomDataSet& attributes() const { return *dataset_; }
    QString text(DicomTag tag) const { return dataset_->GetText(tag); }
    /// The value survives a later fetch.
    void SetDcmValue(DicomTag tag, const QString& value, bool overwrite = true);

    /// The whole object, fetched if need be; throws when it cannot be had. Valid until the next
    /// call on this record.
    const DicomDataSet& wholeObject();
    /// Gives the object what its class requires before it is first stored (`completeForClass`).
    void completeForItsClass();
    /// Frees the pixel data, if it can be had again.
    void releasePixels();

    /// With a new icon. Throws.
    void SaveToFile(const QString& filename, TransferCode writeXfer);
    const QString& GetDcmFileName() const { return fileName_; }
    void SetDcmFileName(const QString& name) { fileName_ = name; }
    /// The name that a new object gets in a folder.
    QString standardFileName() const;

    /// Whether a source holds this object, as opposed to one made here and not stored.
    bool isStored() const { return origin_.has_value(); }
    /// Puts a render that the caller already has into the cache.
    void SaveTempRenderBitmap(const QImage& picture, int frame = 0);

    TransferCode FPD_TransferSyntax = TransferCode::Deflated;
    FetchState fetchState = FetchState::Normal;

private:
    /// Where the object lies. The public fields may already say where it is to go.
    struct Origin {
        ImageHandler* source;
        DicomObjectKey key;
        QString file;
        /// The file as it was read, so that a store does not replace what another workstation stored
        /// there meanwhile.
        QString stamp{};
    };

    DicomDataSetPtr fetch() const;
    bool makeWhole();
    bool canFetchAgain() const;
    std::optional<RenderCache> cache() const;
    void GenerateIcon();

    // Drawing.
    QImage render(int frame, RenderCache::Form form);
    QImage draw(int frame, RenderCache::Form form);
    QImage cachedIcon() const;
    QImage renderedIcon();
    QImage sideFileIcon() const;
    QImage folderIcon(const ImageHandler& folder);
    QImage serverIcon(ImageHandler& server);
    QImage informationIcon(const ImageHandler& server);
    QString missingPictureText() const;

    // Storing.
    void storeInFolder(DicomDirHandler& folder);

    DicomDataSetPtr dataset_;
    QString fileName_;
    std::optional<Origin> origin_;
    bool whole_ = true;
    std::map<DicomTag, QString> edits_;
    /// Bulk values, such as the annotations, that the next store changes on a server that may keep them.
    std::vector<DicomTag> changedBulk_;
    /// The digest of the pixels that the next store replaces on a server that may keep them.
    QByteArray replacedPixels_;
    QString storeDoubt_;
};

} // namespace orvand
