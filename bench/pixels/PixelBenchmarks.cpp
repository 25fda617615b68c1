// Pixel operations on a panoramic X-ray, against OpenCV's nearest call on one thread.

#include "bench/Benchmark.h"
#include "imaging/filters/Filters.h"
#include "imaging/pixels/Colors.h"
#include "imaging/pixels/Geometry.h"
#include "imaging/pixels/Resample.h"
#include "imaging/pixels/Rows.h"

#include <opencv2/imgproc.hpp>

namespace orvand {

namespace {

constexpr QSize kSize(2976, 1536);

/// Each side gets the same 24-bit picture in its own layout, and makes a new result each time.
Figures compare(const std::function<QImage(const QImage&)>& ours,
                const std::function<void(const cv::Mat&, cv::Mat&)>& peer)
{
    cv::setNumThreads(1);
    const QImage picture = buildRows(kSize, QImage::Format_RGB32, {}, [](int y, QRgb* row) {
        for (int x = 0; x < kSize.width(); ++x) {
            const int level = clampByte(120 + 90 * std::sin(x / 31.0) * std::sin(y / 170.0) + x * y % 23);
            row[x] = qRgb(level, level, level);
        }
    });
    QImage packed = picture.convertToFormat(QImage::Format_BGR888);
    const cv::Mat matrix(kSize.height(), kSize.width(), CV_8UC3, packed.bits(), packed.bytesPerLine());
    return compareTimes([&] { ours(picture); },
                        [&] {
                            cv::Mat result;
                            peer(matrix, result);
                        },
                        21);
}

const Benchmark lut("pixels.lut", [] {
    cv::Mat table(1, 256, CV_8U);
    for (int level = 0; level < 256; ++level)
        table.at<uchar>(level) = GammaLevel(level, 0.7);
    return compare([](const QImage& picture) { return GammaBitmap(picture, 0.7); },
                   [&](const cv::Mat& picture, cv::Mat& result) { cv::LUT(picture, table, result); });
});

const Benchmark convolve("pixels.convolve", [] {
    const TGraphicFilter blurMore = BuiltInFilters()[11];
    cv::Mat_<float> kernel(5, 5);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column)
            kernel(row, column) = 1.0F * blurMore.Matrix[matrixIndex(row - 2, column - 2)] / blurMore.Divisor;
    }
    return compare(
        [&](const QImage& picture) { return ApplyFilter(picture, blurMore); },
        [&](const cv::Mat& picture, cv::Mat& result) { cv::filter2D(picture, result, -1, kernel); });
});

const Benchmark resample("pixels.resample", [] {
    const cv::Size half(kSize.width() / 2, kSize.height() / 2);
    return compare(
        [&](const QImage& picture) {
            return ResampleBitmap(picture, half.width, half.height, ResampleKernel::Lanczos3);
        },
        [&](const cv::Mat& picture, cv::Mat& result) {
            cv::resize(picture, result, half, 0, 0, cv::INTER_LANCZOS4);
        });
});

const Benchmark rotate("pixels.rotate", [] {
    const QPoint centre(kSize.width() / 2, kSize.height() / 2);
    const cv::Mat turn = cv::getRotationMatrix2D(cv::Point2f(centre.x(), centre.y()), -17, 1);
    return compare(
        [&](const QImage& picture) { return RotateBitmap(picture, 17, centre, false, qRgb(0, 0, 0)); },
        [&](const cv::Mat& picture, cv::Mat& result) {
            cv::warpAffine(picture, result, turn, picture.size(), cv::INTER_NEAREST);
        });
});

} // namespace

} // namespace orvand
