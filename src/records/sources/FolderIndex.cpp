/*
 * Lists the files of a folder tree, works out in parallel which patient and object each one holds,
 * and gives back one entry per object. A scan compares each file's stamp with the one remembered
 * from before, and only a new or different stamp makes it open the file. The remembered table is
 * the only state that scans share. The mutex covers just its copying and its replacement, and a
 * cancelled scan throws before it replaces anything.
 */
#include "records/sources/FolderIndex.h"

#include "imaging/codecs/PictureFormats.h"
#include "platform/Error.h"
#include "platform/dicom/DicomDataSet.h"
#include "records/sources/SourceDialogs.h"

#include <QDirIterator>
#include <QtConcurrentMap>

#include <sys/stat.h>

#include <algorithm>

namespace orvand {
namespace {

// Comparing two stamps compares the write times first, in nanoseconds: 2 s and 5 ns give
// 2'000'000'005.
std::array<qint64, 4> stampOf(const QString& path)
{
    struct stat status {};
    stat(QFile::encodeName(path).constData(), &status);
    const auto nanoseconds = [](const timespec& time) {
        return time.tv_sec * 1'000'000'000LL + time.tv_nsec;
    };
    return {nanoseconds(status.st_mtim), nanoseconds(status.st_ctim), status.st_size, qint64(status.st_ino)};
}

void identify(TDICOMFileListInfo& file)
try {
    const auto object = DicomDataSet::LoadFromFile(file.path, DicomDataSet::Extent::Identity);
    file.PatientID = object->GetText(tags::PatientID).trimmed();
    file.SopInstanceUID = object->GetText(tags::SOPInstanceUID);
    file.SopClassUID = object->GetText(tags::SOPClassUID);
} catch (const std::exception&) {
    // Not DICOM, or not readable just now: the next scan tries again.
    file.stamp = {};
}

std::vector<TDICOMFileListInfo> newestOfEachObject(const std::vector<TDICOMFileListInfo>& files)
{
    std::vector<TDICOMFileListInfo> objects;
    QHash<QPair<QString, QString>, std::size_t> places;
    for (const TDICOMFileListInfo& file : files) {
        if (file.SopInstanceUID.isEmpty())
            continue;
        // Without hyphens, copies filed under 12-34 and 1234 count as the same patient's object.
        const std::pair identity(QString(file.PatientID).remove('-'), file.SopInstanceUID);
        // An unknown identity gets the next free index: with two objects listed that is 2, equal
        // to the size, which means append. At equal stamps the earlier path stays.
        const std::size_t place = places.value(identity, objects.size());
        if (place == objects.size()) {
            places.insert(identity, place);
            objects.push_back(file);
        } else if (file.stamp > objects[place].stamp) {
            objects[place] = file;
        }
    }
    return objects;
}

} // namespace

std::vector<TDICOMFileListInfo> FolderIndex::scan(const QString& folder)
{
    std::vector<TDICOMFileListInfo> files;
    for (QDirIterator entries(folder, QDir::Files, QDirIterator::Subdirectories); entries.hasNext();)
        if (const QString path = entries.next(); !hasPictureUse(path, PictureUse::NotDicom))
            files.push_back({path});
    if (files.empty())
        return {};
    std::ranges::sort(files, {}, &TDICOMFileListInfo::path);

    // A copy, so that a long scan in the background keeps nobody else waiting.
    std::unique_lock lock(mutex_);
    const auto before = known_;
    lock.unlock();

    const SourceDialogs& dialogs = SourceDialogs::current();
    // Each call writes to its own element and only reads the copied table, so no lock is needed
    // here.
    QtConcurrent::blockingMap(files, [&](TDICOMFileListInfo& file) {
        if (dialogs.cancelled())
            return;
        file.stamp = stampOf(file.path);
        if (const auto old = before.constFind(file.path); old != before.cend() && old->stamp == file.stamp)
            file = *old;
        else
            identify(file);
    });
    // Files skipped by a cancel have no identity yet, so they must not reach known_.
    if (dialogs.cancelled())
        throw Error("Cancelled");

    QHash<QString, TDICOMFileListInfo> now;
    for (const TDICOMFileListInfo& file : files)
        now.insert(file.path, file);
    lock.lock();
    known_ = now;
    return newestOfEachObject(files);
}

} // namespace orvand
