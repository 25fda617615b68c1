#pragma once
// One decoded frame. A grey frame keeps its full depth, so that a new window costs one small table
// and one look-up for each pixel shown. Cheap to copy; the const operations are thread-safe.

#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvand {

/// The values of the setting DICOM/VOILUTMode. Where the object has nothing to go by, 8-bit
/// pictures are shown as they are and deeper ones as with Automatic.
enum class VoiMode {
    Standard = 0,  ///< The object's VOI table, else its window.
    Stored = 1,    ///< The object's window, else its VOI table.
    Automatic = 2, ///< From the darkest to the brightest pixel.
};

struct VoiWindow {
    double center = 0;
    double width = 1;
};

/// A look-up table of an object; values outside it take the nearest entry.
struct DicomTable {
    int first = 0;
    int bits = 16;
    std::vector<quint16> entries;

    int at(double value) const;
    int to8Bit(double value) const;
};

struct DicomFrame {
    /// The colour of every possible sample.
    using Lut = std::vector<QRgb>;
    using RowWork = std::function<void(int first, int end)>;
    /// Calls the work for bands that together cover all rows, on any threads, and waits for them.
    using RowSpreader = std::function<void(const RowWork&)>;

    /// Grayscale16 for a grey frame, counted from the lowest value its depth allows; else RGB32.
    QImage samples;
    /// The depth of the grey samples, which the table of colours covers.
    int bitsStored = 8;
    int lowestValue = 0;
    /// For samples deeper than 16 bits: the stored value of each grey sample, which then stands for
    /// one of the frame's values, or for a few neighbouring ones where it has more than 65,536.
    std::shared_ptr<const std::vector<double>> storedValues;
    double slope = 1;
    double intercept = 0;
    bool inverted = false;
    std::optional<DicomTable> modalityTable;
    std::optional<DicomTable> voiTable;
    std::optional<VoiWindow> storedWindow;

    bool isGrey() const { return samples.format() == QImage::Format_Grayscale16; }

    /// The window that `mode` shows, or that comes nearest to its table: where a drag starts.
    VoiWindow window(VoiMode mode) const;
    Lut lut(VoiWindow window) const;
    Lut lut(VoiMode mode) const;

    /// The whole frame as RGB32.
    QImage render(VoiMode mode = VoiMode::Standard) const;
    QImage render(const Lut& lut) const;
    /// The part `source` of the frame, stretched to `size` by nearest neighbour. RGB32.
    QImage render(const Lut& lut, const QRectF& source, QSize size) const;
    /// The same, over the whole of a 32-bit picture.
    void renderInto(QImage& picture, const Lut& lut, const QRectF& source,
                    const RowSpreader& spread = {}) const;
};

} // namespace orvand
