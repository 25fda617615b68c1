#pragma once
// Writes scanned pages into the TWAIN folder, each as a BMP file under a name of its own.

#include "imaging/codecs/PictureFiles.h"
#include "platform/devices/Scanner.h"
#include "platform/files/Files.h"

#include <atomic>
#include <optional>
#include <vector>

namespace orvand {

/// "twain" and a number, with "m" before it for a transfer through memory. No file is ever replaced.
/// Empty for an empty picture.
QString saveScan(const QImage& picture, const QString& folder, bool throughMemory, std::atomic<int>& counter);

/// Writes one page as saveScan does. A grey page goes to its file while it is scanned, row by row as it
/// comes, so that once the scanner is done only the sync and the name are left. Any other page, and one
/// that ends early or could not be written along the way, is written whole when it is done.
class ScanWriter final : public PageRows {
public:
    ScanWriter(QString folder, bool throughMemory, std::atomic<int>& counter);

    void pageStarted(QSize size, QImage::Format format) noexcept override;
    void rowsArrived(const QImage& page, int first, int count) noexcept override;
    /// The path of the page's file, as saveScan gives it.
    QString finish(const QImage& page);

private:
    QString folder_;
    bool throughMemory_;
    std::atomic<int>& counter_;
    std::optional<FileDraft> draft_;
    QSize size_;
    int rows_ = 0;
    std::vector<QByteArrayView> pieces_;
};

} // namespace orvand
