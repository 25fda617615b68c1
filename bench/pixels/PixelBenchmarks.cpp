// Pixel operations on a panoramic X-ray, against OpenCV's nearest call. Each figure is measured twice,
// with both sides on one thread and with both on every core, so that neither side's threads decide it.

#include "bench/Benchmark.h"
#include "imaging/filters/Filters.h"
#include "imaging/pixels/Colors.h"
#include "imaging/pixels/Geometry.h"
#include "imaging/pixels/Resample.h"
#include "imaging/pixels/Rows.h"

#include <opencv2/imgproc.hpp>

#include <QThread>

namespace orvand {

namespace {

constexpr QSize kSize(2976, 1536);

using Ours = std::function<QImage(const QImage&)>;
using Peer = std::function<void(const cv::Mat&, cv::Mat&)>;

/// Each side gets the same 24-bit picture in its own layout, and makes a new result each time.
Figures compare(int threads, const Ours& ours, const Peer& peer)
{
    // Both limits are set before any work, so that the warming runs already use them.
    limitRowBandThreads(threads);
    cv::setNumThreads(threads);
    const QImage picture = buildRows(kSize, QImage::Format_RGB32, {}, [](int y, QRgb* row) {
        for (int x = 0; x < kSize.width(); ++x) {
            // The levels lie between 30 and 232. The remainder of x * y, from 0 to 22, adds a fine
            // texture that is the same in every run.
            const int level = clampByte(120 + 90 * std::sin(x / 31.0) * std::sin(y / 170.0) + x * y % 23);
            row[x] = qRgb(level, level, level);
        }
    });
    QImage packed = picture.convertToFormat(QImage::Format_BGR888);
    // The matrix uses the bytes of packed without copying them, so packed must outlive it. BGR888
    // has the channel order that OpenCV expects, and bytesPerLine passes on any padding of the
    // rows.
    const cv::Mat matrix(kSize.height(), kSize.width(), CV_8UC3, packed.bits(), packed.bytesPerLine());
    return compareTimes([&] { ours(picture); },
                        [&] {
                            cv::Mat result;
                            peer(matrix, result);
                        },
                        21);
}

/// Registers `name` on one thread and `name.threads` on every core.
struct PixelFigure {
    // The lambdas copy name and sides, because they run from main, long after the constructor's
    // arguments are gone.
    PixelFigure(const QString& name, const std::function<std::pair<Ours, Peer>()>& sides)
        : single(name, [=] { return measure(1, sides); }),
          everyCore(name + ".threads", [=] { return measure(QThread::idealThreadCount(), sides); })
    {
    }

    static Figures measure(int threads, const std::function<std::pair<Ours, Peer>()>& sides)
    {
        // The tables and kernels are built here, when the figure is measured: neither at program
        // start nor within the timed work.
        const auto [ours, peer] = sides();
        return compare(threads, ours, peer);
    }

    Benchmark single;
    Benchmark everyCore;
};

const PixelFigure lut("pixels.lut", [] {
    // Filled by GammaLevel with the same 0.7 that our side gets. cv::LUT applies the one table to
    // all three channels, and the copy in the lambda shares its data and keeps it alive.
    cv::Mat table(1, 256, CV_8U);
    for (int level = 0; level < 256; ++level)
        table.at<uchar>(level) = GammaLevel(level, 0.7);
    return std::pair<Ours, Peer>(
        [](const QImage& picture) { return GammaBitmap(picture, 0.7); },
        [table](const cv::Mat& picture, cv::Mat& result) { cv::LUT(picture, table, result); });
});

const PixelFigure convolve("pixels.convolve", [] {
    // The index must stay on a filter that fills a 5 by 5 matrix, as the loops below read just
    // that part.
    const TGraphicFilter blurMore = BuiltInFilters()[11];
    cv::Mat_<float> kernel(5, 5);
    for (int row = 0; row < 5; ++row) {
        // matrixIndex takes offsets from the centre, -2 to 2. The divisor is worked into the
        // kernel, since filter2D does not divide; 1.0F keeps the division from being done in
        // integers.
        for (int column = 0; column < 5; ++column)
            kernel(row, column) = 1.0F * blurMore.Matrix[matrixIndex(row - 2, column - 2)] / blurMore.Divisor;
    }
    return std::pair<Ours, Peer>(
        [blurMore](const QImage& picture) { return ApplyFilter(picture, blurMore); },
        [kernel](const cv::Mat& picture, cv::Mat& result) { cv::filter2D(picture, result, -1, kernel); });
});

const PixelFigure resample("pixels.resample", [] {
    // Half of each side, 1488 by 768.
    const cv::Size half(kSize.width() / 2, kSize.height() / 2);
    return std::pair<Ours, Peer>(
        [half](const QImage& picture) {
            return ResampleBitmap(picture, half.width, half.height, ResampleKernel::Lanczos3);
        },
        [half](const cv::Mat& picture, cv::Mat& result) {
            // The zero factors make OpenCV derive the scale from the size. INTER_LANCZOS4 is its
            // nearest kernel to Lanczos3.
            cv::resize(picture, result, half, 0, 0, cv::INTER_LANCZOS4);
        });
});

const PixelFigure rotate("pixels.rotate", [] {
    const QPoint centre(kSize.width() / 2, kSize.height() / 2);
    // OpenCV counts positive angles counter-clockwise, so -17 turns the picture clockwise.
    const cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(centre.x(), centre.y()), -17, 1);
    return std::pair<Ours, Peer>(
        [centre](const QImage& picture) { return RotateBitmap(picture, 17, centre, false, qRgb(0, 0, 0)); },
        [turn](const cv::Mat& picture, cv::Mat& result) {
            // The result keeps the size of the picture, and warpAffine fills uncovered corners
            // with black by default, the colour that our side is given.
            cv::warpAffine(picture, result, turn, picture.size(), cv::INTER_NEAREST);
        });
});

} // namespace

} // namespace orvand
