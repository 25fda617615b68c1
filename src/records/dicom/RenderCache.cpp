/*
 * Keeps rendered frames as temporary files, with a process-wide register of those that count as
 * written. Saving encodes under a temporary name, renames the file into place and registers it.
 * Lookups go by the register, so a file left by an earlier run is a miss until its frame is saved
 * again. The mutex covers lookups and replacement, but not the slow encoding and reading.
 */
#include "records/dicom/RenderCache.h"

#include "platform/files/Files.h"

#include <QFile>
#include <QHash>
#include <QTemporaryFile>

#include <mutex>

namespace orvand {
namespace {

using Form = RenderCache::Form;

struct Entry {
    // UID and signature joined. The register is keyed by the UID's path form, so two UIDs that
    // give the same path are told apart only here.
    QString signature;
    Form form = Form::Bitmap24;
    QSize size;
};

/// What has been written, by UID and frame. Files change only while `mutex` is held.
struct Register {
    std::mutex mutex;
    QHash<QString, QHash<int, Entry>> frames;
};

Register& written()
{
    static Register instance;
    return instance;
}

} // namespace

RenderCache::RenderCache(QString sopInstanceUid, QString signature)
    : uid_(std::move(sopInstanceUid)), signature_(std::move(signature))
{
}

QString RenderCache::fileName(const QString& sopInstanceUid, int frame, Form form)
{
    return temporaryFolder() + '/' + safePathComponent(sopInstanceUid) + '.' + QString::number(frame) +
           (form == Form::Bitmap24 ? ".bmp" : ".b32");
}

void RenderCache::removeAll(const QString& sopInstanceUid)
{
    const std::scoped_lock lock(written().mutex);
    const auto frames = written().frames.take(safePathComponent(sopInstanceUid));
    for (auto it = frames.begin(); it != frames.end(); ++it)
        QFile::remove(fileName(sopInstanceUid, it.key(), it->form));
}

bool RenderCache::contains(int frame) const
{
    const std::scoped_lock lock(written().mutex);
    return written().frames.value(safePathComponent(uid_)).value(frame).signature == uid_ + signature_;
}

QImage RenderCache::load(int frame) const
{
    std::unique_lock lock(written().mutex);
    const Entry entry = written().frames.value(safePathComponent(uid_)).value(frame);
    QFile file(fileName(uid_, frame, entry.form));
    if (entry.signature != uid_ + signature_ || !file.open(QIODevice::ReadOnly))
        return {};
    // An old file is replaced by a rename and never written into, so the open handle keeps its
    // picture without the lock.
    lock.unlock();

    QImage picture;
    if (entry.form == Form::Bitmap24)
        return picture.load(&file, "BMP") ? picture.convertToFormat(QImage::Format_RGB32) : QImage();
    // The raw form has no header, so the size comes from the entry. At 4 bytes a pixel, 512 x 512
    // must give 1,048,576 bytes; a shorter file is a miss.
    picture = QImage(entry.size, QImage::Format_RGB32);
    return file.read(reinterpret_cast<char*>(picture.bits()), picture.sizeInBytes()) == picture.sizeInBytes()
               ? picture
               : QImage();
}

bool RenderCache::save(int frame, const QImage& picture, Form form) const
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    QTemporaryFile file(temporaryFolder() + "/ULV_render");
    if (pixels.isNull() || !file.open())
        return false;
    const bool whole = form == Form::Bitmap24 ? pixels.save(&file, "BMP")
                                              : file.write(reinterpret_cast<const char*>(pixels.constBits()),
                                                           pixels.sizeInBytes()) == pixels.sizeInBytes();
    if (!whole || !file.flush())
        return false;

    const std::scoped_lock lock(written().mutex);
    auto& frames = written().frames[safePathComponent(uid_)];
    // The entry goes first, so that a failed rename leaves a miss. The rename does not overwrite,
    // so the old files must go before it.
    frames.remove(frame);
    for (const Form old : {Form::Bitmap24, Form::Bitmap32})
        QFile::remove(fileName(uid_, frame, old));
    if (!file.rename(fileName(uid_, frame, form)))
        return false;
    // Without this the renamed file would be deleted when `file` is destroyed.
    file.setAutoRemove(false);
    frames.insert(frame, {uid_ + signature_, form, pixels.size()});
    return true;
}

} // namespace orvand
