/*
 * Builds a palette by sorting pixels into a tree, one bit of red, green and blue per level, and
 * merging branches whenever there are more leaves than colours allowed. ProcessImage drives
 * AddColor and ReduceTree, which share leafCount_ and the lists of inner nodes; GetColorTable then
 * averages each leaf. The tree is kept between calls, so a second picture would add to the first.
 */
#include "imaging/pixels/TColorQuantizer.h"

namespace orvand {

TColorQuantizer::TColorQuantizer(int maxColors, int colorBits)
    : maxColors_(std::max(1, maxColors)), colorBits_(std::clamp(colorBits, 1, 8))
{
}

void TColorQuantizer::ProcessImage(const QImage& picture)
{
    const QImage input = to24Bit(picture);
    for (int y = input.height() - 1; y >= 0; --y) {
        const QRgb* row = pixelRow(input, y);
        for (int x = 0; x < input.width(); ++x) {
            AddColor(row[x]);
            // One merge may not be enough: folding a node with a single child leaves the count as
            // it was.
            while (leafCount_ > maxColors_)
                ReduceTree();
        }
    }
}

void TColorQuantizer::AddColor(QRgb pixel)
{
    std::unique_ptr<TOctreeNode>* slot = &tree_;
    for (int level = 0;; ++level) {
        if (!*slot) {
            *slot = std::make_unique<TOctreeNode>();
            (*slot)->IsLeaf = level == colorBits_;
            // Inner nodes have levels 0 to colorBits_ - 1, at most 7, which is why eight lists
            // suffice.
            if ((*slot)->IsLeaf)
                ++leafCount_;
            else
                reducibleNodes_[level].push_back(slot->get());
        }
        TOctreeNode& node = **slot;
        if (node.IsLeaf) {
            ++node.PixelCount;
            node.RedSum += qRed(pixel);
            node.GreenSum += qGreen(pixel);
            node.BlueSum += qBlue(pixel);
            return;
        }
        // The highest bit comes first. Red 200, green 100 and blue 50 have the top bits 1, 0, 0
        // and go to child 4; the next bits 1, 1, 0 lead to child 6.
        const auto bit = [level](int channel) { return channel >> (7 - level) & 1; };
        slot = &node.Child[4 * bit(qRed(pixel)) + 2 * bit(qGreen(pixel)) + bit(qBlue(pixel))];
    }
}

// Folds the newest inner node of the deepest level that has one. Its children are all leaves,
// since any deeper inner node would have been taken first, so no list is left pointing at a
// deleted node. The root is the last to go, and with it a single leaf remains.
void TColorQuantizer::ReduceTree()
{
    int level = colorBits_ - 1;
    while (level > 0 && reducibleNodes_[level].empty())
        --level;
    TOctreeNode& node = *reducibleNodes_[level].back();
    reducibleNodes_[level].pop_back();
    for (std::unique_ptr<TOctreeNode>& child : node.Child) {
        if (!child)
            continue;
        node.PixelCount += child->PixelCount;
        node.RedSum += child->RedSum;
        node.GreenSum += child->GreenSum;
        node.BlueSum += child->BlueSum;
        child.reset();
        --leafCount_;
    }
    node.IsLeaf = true;
    ++leafCount_;
}

void TColorQuantizer::collectLeaves(const TOctreeNode* node, QList<QRgb>& colors)
{
    if (!node)
        return;
    if (node->IsLeaf) {
        // A leaf holds at least one pixel, so the division is never by zero; the mean is rounded
        // down.
        const auto mean = [node](qint64 sum) { return static_cast<int>(sum / node->PixelCount); };
        colors.append(qRgb(mean(node->RedSum), mean(node->GreenSum), mean(node->BlueSum)));
    }
    for (const auto& child : node->Child)
        collectLeaves(child.get(), colors);
}

QList<QRgb> TColorQuantizer::GetColorTable() const
{
    QList<QRgb> colors;
    collectLeaves(tree_.get(), colors);
    return colors;
}

QList<QRgb> CreateOptimizedPalette(const QImage& picture, int colorBits)
{
    static const QList<QRgb> firstFixed{0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080,
                                        0xFF800080, 0xFF008080, 0xFFC0C0C0, 0xFFC0DCC0, 0xFFA6CAF0};
    static const QList<QRgb> lastFixed{0xFFFFFBF0, 0xFFA0A0A4, 0xFF808080, 0xFFFF0000, 0xFF00FF00,
                                       0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    constexpr int kFreeEntries = 236;
    TColorQuantizer quantizer(kFreeEntries, colorBits);
    quantizer.ProcessImage(picture);
    QList<QRgb> own = quantizer.GetColorTable();
    // A picture with fewer colours is padded with black, so the last ten fixed colours keep the
    // indexes 246 to 255.
    own.resize(kFreeEntries, qRgb(0, 0, 0));
    return firstFixed + own + lastFixed;
}

QImage reduceTo256Colors(const QImage& picture)
{
    if (picture.format() == QImage::Format_Indexed8)
        return picture;
    const QImage input = to24Bit(picture);
    TColorQuantizer quantizer(256, 8);
    quantizer.ProcessImage(input);
    return input.convertToFormat(QImage::Format_Indexed8, quantizer.GetColorTable());
}

} // namespace orvand
