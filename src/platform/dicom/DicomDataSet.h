#pragma once
// One DICOM object, request or answer in memory. Texts are Unicode whatever the object's character
// set. Every operation is thread-safe; failures throw Error.

#include "platform/dicom/DicomTag.h"
#include "platform/dicom/TransferCode.h"
#include "platform/dicom/pixels/DicomFrame.h"

#include <QImage>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class DcmDataset;

namespace orvand {

class DicomDataSet;
using DicomDataSetPtr = std::shared_ptr<DicomDataSet>;

/// One entry of a coding scheme, as a code sequence's item holds it.
struct DicomCode {
    QString value;
    QString scheme;
    QString meaning;
};

struct DicomAttribute {
    DicomTag tag;
    QString name;
    QString vr;
    QString value; ///< Empty for sequences and bulk data.
    qint64 length = 0;
};

class DicomDataSet {
public:
    /// How much of a file is read.
    enum class Extent {
        Identity, ///< Up to the patient id, which includes the SOP class and instance.
        Header,   ///< Everything before the pixel data, the icon included.
        Whole,
    };

    DicomDataSet();
    explicit DicomDataSet(std::unique_ptr<DcmDataset> native);
    ~DicomDataSet();

    /// Fails for a missing file and for one that is not DICOM.
    static DicomDataSetPtr LoadFromFile(const QString& path, Extent extent = Extent::Whole);
    DicomDataSetPtr clone() const;

    /// The bytes of a DICOM file. The object in memory stays as it is.
    QByteArray toFileBytes(TransferCode code = TransferCode::Unknown) const;
    /// Replaces the file atomically.
    void SaveToFile(const QString& path, TransferCode code = TransferCode::Unknown) const;

    /// Without padding, several values joined by "\"; empty when absent.
    QString GetText(DicomTag tag) const;
    /// An empty text makes a return key, or empties a sequence or the pixel data.
    void SetText(DicomTag tag, const QString& text, bool overwrite = true);
    /// The first value; `fallback` when there is none or it is not a number.
    int GetIntValue(DicomTag tag, int fallback = 0) const;
    bool IsPresent(DicomTag tag) const;
    bool HasValue(DicomTag tag) const;
    void remove(DicomTag tag);
    std::vector<DicomAttribute> GetAllAttributes() const;

    /// Makes `sequence` hold `code` alone, and the item's `modifierSequence` the `modifier`, if any.
    void setCode(DicomTag sequence, const DicomCode& code, DicomTag modifierSequence = {},
                 const std::optional<DicomCode>& modifier = {});

    /// Little endian; empty for sequences and compressed pixel data.
    QByteArray GetBytes(DicomTag tag) const;
    /// Replaces the value, or appends to it.
    void SetBytes(DicomTag tag, QByteArrayView bytes, bool replace = true);

    /// Makes the object one 8-bit frame, RGB or (from the green channel) MONOCHROME2, and removes
    /// the windows, tables and icon that described the old pixels.
    void setPixels(const QImage& picture, bool grey);
    int frameCount() const;
    /// Fails when the pixel data is missing, damaged or shorter than its description.
    DicomFrame frame(int number = 0) const;
    /// Alike for two objects whose frames decode alike, whatever syntax each is encoded in. Pixels
    /// that cannot be decoded, such as a video's, count as the bytes that they are.
    QByteArray pixelDigest() const;

    /// Null when there is no usable icon.
    QImage icon() const;
    /// Takes a Grayscale8 or an Indexed8 picture, the two kinds that an icon may be.
    void setIcon(const QImage& picture);

    /// The syntax that the object was loaded or received in.
    TransferCode GetTransferSyntax() const;
    /// Whether writing the object in that syntax again loses nothing: the syntax is lossless, or the
    /// pixels are still the ones it came with, which are then written as they are.
    bool keepsItsSyntaxWithoutLoss() const;
    /// For lossy JPEG 2000: by how many percent the pixel data shrinks; 0 loses nothing.
    void SetJ2kRate(int percent);
    void SetJ2kColorConversion(bool convert);

    /// For the adapter's own use: a copy whose pixel data can be written in `code`.
    std::unique_ptr<DcmDataset> encoded(TransferCode code) const;

private:
    mutable std::recursive_mutex mutex_;
    std::unique_ptr<DcmDataset> native_;
    int j2kRate_ = 0;
    bool j2kColourConversion_ = true;
};

} // namespace orvand
