#pragma once
// Private to the adapter: the pixel description of an object or icon, checked against its pixel
// data, and the stored samples of its frames in whatever syntax they are.

#include <QByteArray>
#include <QString>

#include <vector>

class DcmItem;
class DcmPixelData;

namespace orvand::toolkit {

class PixelModule {
public:
    struct Samples {
        std::vector<quint32> values; ///< Pixel by pixel, as stored in `bitsAllocated` bits.
        QString photometric;         ///< May differ from the object's after decompression.
    };

    /// Throws Error when there are no pixels or their description cannot be right.
    explicit PixelModule(DcmItem& item);

    static bool hasPixels(DcmItem& item);
    /// The E_TransferSyntax of the pixel data; explicit little endian when it is not compressed.
    static int syntaxOfPixels(DcmItem& item);
    /// Replaces the pixel data by uncompressed little-endian bytes.
    static void putPixels(DcmItem& item, QByteArrayView bytes);

    Samples samples(int frame) const;
    /// A stored sample as a number, without the bits around it and with its sign.
    qint64 valueOf(quint32 sample) const
    {
        const qint64 signBit = isSigned ? qint64{1} << (bitsStored - 1) : 0;
        return (qint64((sample >> (highBit + 1 - bitsStored)) & ((quint64{1} << bitsStored) - 1)) ^ signBit) -
               signBit;
    }
    std::size_t pixelCount() const { return std::size_t(rows) * columns; }

    int rows = 0;
    int columns = 0;
    int frames = 1;
    int samplesPerPixel = 1;
    int bitsAllocated = 8;
    int bitsStored = 8;
    int highBit = 7;
    bool isSigned = false;
    QString photometric;

private:
    Samples nativeSamples(int frame) const;
    Samples decompressedSamples(int frame) const;
    Samples jpeg2000Samples(int frame) const;
    QByteArray codestream(int frame) const;
    /// `firstBit` counts from `data`; frames of single bits need not begin on a byte.
    std::vector<quint32> widened(const void* data, std::size_t firstBit, std::size_t count,
                                 bool planar) const;

    DcmItem& item_;
    DcmPixelData* pixels_ = nullptr;
    bool planar_ = false;
};

bool isJpeg2000(int syntax);

} // namespace orvand::toolkit
