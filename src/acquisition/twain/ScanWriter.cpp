#include "acquisition/twain/ScanWriter.h"

#include "imaging/files/SideFiles.h"
#include "platform/files/HeldFiles.h"

#include <QFile>

namespace orvand {

namespace {

QString stem(const QString& folder, bool throughMemory, int number)
{
    return folder + (throughMemory ? "mtwain" : "twain") + QString::number(number);
}

/// Gives the written draft the first free name.
QString name(FileDraft& draft, const QString& folder, bool throughMemory, std::atomic<int>& counter)
{
    for (;;) {
        const QString path = stem(folder, throughMemory, ++counter) + ".bmp";
        // Held, so that another program that shares the folder leaves it alone when it closes.
        if (QFile::exists(path) || !createHeldFile(path, draft))
            continue;
        // It would show an earlier picture, perhaps of another patient.
        SideFiles::remove(path, SideFile::Thumbnail);
        return path;
    }
}

FileDraft draftIn(const QString& folder, bool throughMemory, const std::atomic<int>& counter)
{
    // Named after the file it is likely to become, so that a failure names the folder and the file.
    return draftHeldFile(stem(folder, throughMemory, counter + 1) + ".bmp");
}

} // namespace

QString saveScan(const QImage& picture, const QString& folder, bool throughMemory, std::atomic<int>& counter)
{
    if (picture.isNull())
        return {};
    const BmpPieces file = bmpPieces(picture);
    FileDraft draft = draftIn(folder, throughMemory, counter);
    draft.write(0, file.pieces);
    return name(draft, folder, throughMemory, counter);
}

ScanWriter::ScanWriter(QString folder, bool throughMemory, std::atomic<int>& counter)
    : folder_(std::move(folder)), throughMemory_(throughMemory), counter_(counter)
{
}

void ScanWriter::pageStarted(QSize size, QImage::Format format) noexcept
{
    draft_.reset();
    size_ = size;
    rows_ = 0;
    if (format != QImage::Format_Grayscale8 || size.isEmpty())
        return;
    try {
        draft_.emplace(draftIn(folder_, throughMemory_, counter_));
    } catch (const std::exception&) {
        // Written whole at the end, where a failure is told.
    }
}

void ScanWriter::rowsArrived(const QImage& page, int first, int count) noexcept
{
    if (!draft_)
        return;
    if (first != rows_ || page.format() != QImage::Format_Grayscale8 || page.width() != size_.width()) {
        draft_.reset();
        return;
    }
    try {
        pieces_.clear();
        const qint64 offset =
            GreyBmpLayout(size_.width(), size_.height()).appendRows(page, first, count, pieces_);
        draft_->write(offset, pieces_);
        rows_ += count;
    } catch (const std::exception&) {
        draft_.reset();
    }
}

QString ScanWriter::finish(const QImage& page)
{
    if (page.isNull())
        return {};
    // The rows lie where a page of the announced height has them, so a page that ended early is
    // written anew.
    if (!draft_ || page.format() != QImage::Format_Grayscale8 || page.size() != size_ ||
        rows_ != size_.height()) {
        // Its space goes back first, which a disk that is nearly full may need.
        draft_.reset();
        return saveScan(page, folder_, throughMemory_, counter_);
    }
    // The resolution is known for certain only now.
    const QByteArray head =
        GreyBmpLayout(size_.width(), size_.height()).head(page.dotsPerMeterX(), page.dotsPerMeterY());
    const QByteArrayView pieces[] = {head};
    draft_->write(0, pieces);
    return name(*draft_, folder_, throughMemory_, counter_);
}

} // namespace orvand
