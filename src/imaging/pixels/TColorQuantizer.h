#pragma once
// An octree that reduces the colours of a picture to a palette.

#include "imaging/pixels/PixelTypes.h"

#include <array>
#include <memory>
#include <vector>

namespace orvand {

class TColorQuantizer {
public:
    /// `colorBits`, at most 8, is how many bits of each channel tell colours apart.
    TColorQuantizer(int maxColors, int colorBits);

    void ProcessImage(const QImage& picture);

    /// The mean colour of each leaf, in tree order.
    QList<QRgb> GetColorTable() const;

private:
    struct TOctreeNode {
        bool IsLeaf = false;
        qint64 PixelCount = 0;
        qint64 RedSum = 0;
        qint64 GreenSum = 0;
        qint64 BlueSum = 0;
        std::array<std::unique_ptr<TOctreeNode>, 8> Child;
    };

    void AddColor(QRgb pixel);
    void ReduceTree();
    static void collectLeaves(const TOctreeNode* node, QList<QRgb>& colors);

    int maxColors_;
    int colorBits_;
    int leafCount_ = 0;
    std::unique_ptr<TOctreeNode> tree_;
    std::array<std::vector<TOctreeNode*>, 8> reducibleNodes_;
};

/// 256 entries for an 8-bit screen: ten fixed colours at each end and the picture's own between.
QList<QRgb> CreateOptimizedPalette(const QImage& picture, int colorBits);

/// An 8-bit picture of at most 256 colours, each pixel the nearest one, without dithering.
QImage reduceTo256Colors(const QImage& picture);

} // namespace orvand
