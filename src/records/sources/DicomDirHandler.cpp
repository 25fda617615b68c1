/*
 * Answers questions about patients and objects from files on disk. The patient id chooses a
 * folder, the index scans it, and the list is narrowed to that patient and to classes that are not
 * hidden. Headers are then read in parallel, and each is checked against its list entry before it
 * is used. A lookup of one object first tries the path that its UID gives, and scans when no file
 * is there. Searches across patients scan the whole root and test each header instead.
 */
#include "records/sources/DicomDirHandler.h"

#include "core/util/Texts.h"
#include "platform/dicom/DicomDictionary.h"
#include "platform/files/Files.h"
#include "records/dicom/DicomImageData.h"
#include "records/sources/PatientNames.h"
#include "records/sources/SourceDialogs.h"
#include "records/sources/TUlvVirtualTable.h"

#include <QDir>
#include <QtConcurrentMap>

#include <algorithm>

namespace orvand {
namespace {

using Extent = DicomDataSet::Extent;

constexpr int kNameLength = 8;

// Each part is cut to eight characters before its spaces go, so the first name "Eva Maria" becomes
// "Eva Mari" and then "EvaMari". The id is cleaned before it is cut.
QString subfolderByName(const PatientNames::Name& name, const QString& patientId)
{
    QStringList parts{name.last.left(kNameLength).remove(' '), name.first.left(kNameLength).remove(' '),
                      RemoveInvalidChars(patientId.trimmed()).left(kNameLength)};
    // An empty part would leave a double or leading slash in the path.
    parts.removeAll(QString());
    for (QString& part : parts)
        part = safePathComponent(part);
    return parts.join('/');
}

bool matches(const SearchItem& item, const DicomDataSet& object)
{
    // Dates of the form YYYYMMDD sort as text in date order. "20240101-20240131" takes both end
    // days, and "20240101-" has no upper end.
    if (item.value.contains('-') && DicomDictionary::GetVR(item.tag) == "DA") {
        const QString date = object.GetText(item.tag);
        const QString last = item.value.section('-', 1).trimmed();
        return date >= item.value.section('-', 0, 0).trimmed() && (last.isEmpty() || date <= last);
    }
    // Ids written differently may still mean one patient; if not, the ordinary comparison below
    // decides.
    if (item.tag == tags::PatientID && isSamePatient(object.GetText(item.tag), item.value))
        return true;
    // A backslash separates alternatives, so "CT\MR" takes either. An empty value gives no
    // alternatives and lets every object pass.
    const QStringList alternatives = item.value.split('\\', Qt::SkipEmptyParts);
    return alternatives.isEmpty() || std::ranges::any_of(alternatives, [&](const QString& value) {
               return SearchItem{item.tag, value}.occursIn(object);
           });
}

} // namespace

DicomDirHandler::DicomDirHandler(SourceSettings source, FolderSettings folder,
                                 std::shared_ptr<PatientNames> names)
    : ImageHandler(std::move(source)), FolderSettings(std::move(folder)), names_(std::move(names))
{
}

// With the style ByName, a patient whose name cannot be found gets the folder of the style ById.
QString DicomDirHandler::GetPatientSubfolder(const QString& patientId) const
{
    if (Subdirsstyle == SubfolderStyle::ByName && names_)
        if (const auto name = names_->LookupPatientName(patientId))
            return subfolderByName(*name, patientId);
    const bool own = Subdirsstyle == SubfolderStyle::ById || Subdirsstyle == SubfolderStyle::ByName;
    return own ? safePathComponent(patientId.trimmed()) : QString();
}

// New objects get a folder of their own even when the style is WholeTree: with the root
// "D:/bilder/", patient 123 is stored in "D:/bilder/123/".
QString DicomDirHandler::storeFolder(const QString& patientId) const
{
    const QString subfolder = GetPatientSubfolder(patientId);
    return dicomdirkatalog + (subfolder.isEmpty() ? safePathComponent(patientId.trimmed()) : subfolder) + '/';
}

// Differs from GetPatientSubfolder when a name lookup finds nothing: that gives the id's folder,
// this the whole root. cleanPath also drops the final slash, so callers add their own.
QString DicomDirHandler::searchFolder(const QString& patientId) const
{
    if (Subdirsstyle != SubfolderStyle::ByName || !names_)
        return QDir::cleanPath(dicomdirkatalog + GetPatientSubfolder(patientId));
    // Without the name the whole tree is searched, which is slower but finds the same.
    const auto name = names_->LookupPatientName(patientId);
    return QDir::cleanPath(dicomdirkatalog + (name ? subfolderByName(*name, patientId) : QString()));
}

// Equal trimmed ids pass without asking isSamePatient, so a file with no patient id still matches
// its own index entry.
DicomDataSetPtr DicomDirHandler::loadChecked(const QString& path, const DicomObjectKey& key, Extent extent)
{
    const auto object = DicomDataSet::LoadFromFile(path, extent);
    const bool same = object->GetText(tags::SOPInstanceUID) == key.sopInstanceUid &&
                      (object->GetText(tags::PatientID).trimmed() == key.patientId.trimmed() ||
                       isSamePatient(object->GetText(tags::PatientID), key.patientId));
    return same ? object : nullptr;
}

std::vector<TDICOMFileListInfo> DicomDirHandler::filesOf(const QString& patientId)
{
    // An empty id names no subfolder, so the whole root would be scanned.
    if (patientId.trimmed().isEmpty())
        return {};
    auto files = index_.scan(searchFolder(patientId));
    // The folder only narrows the search. It may be the whole tree, or one that patients with the
    // same shortened names share, so each file's own id decides.
    std::erase_if(files, [&](const TDICOMFileListInfo& file) {
        return !isSamePatient(file.PatientID, patientId) || IsSopClassHidden(file.SopClassUID);
    });
    return files;
}

std::vector<DicomDirHandler::Found>
DicomDirHandler::headersOf(const std::vector<TDICOMFileListInfo>& files) const
{
    // Fetched on the calling thread, so that the pool's threads see a cancel of this call.
    const SourceDialogs& dialogs = SourceDialogs::current();
    auto headers =
        QtConcurrent::blockingMapped<std::vector<Found>>(files, [&](const TDICOMFileListInfo& file) {
            // The class is tested here too, because GetAllDataSets passes a scan that has not been
            // through filesOf.
            try {
                if (!dialogs.cancelled() && !IsSopClassHidden(file.SopClassUID))
                    return Found{
                        loadChecked(file.path, {file.PatientID, file.SopInstanceUID}, Extent::Header),
                        file.path};
            } catch (const std::exception&) {
                // A file that has vanished or is damaged costs only itself.
            }
            return Found{};
        });
    // Hidden, cancelled, failed and mismatched files all come back empty and are dropped here.
    // After a cancel the list may therefore be incomplete.
    std::erase_if(headers, [](const Found& found) { return !found.object; });
    return headers;
}

DicomDirHandler::Found DicomDirHandler::lookUp(const DicomObjectKey& key, Extent extent)
{
    if (key.patientId.trimmed().isEmpty())
        return {};
    const QString direct = searchFolder(key.patientId) + '/' + safePathComponent(key.sopInstanceUid) + ".dcm";
    // A file named after its UID spares the scan. It has not passed filesOf, so its class is
    // tested here.
    if (QFile::exists(direct)) {
        const auto object = loadChecked(direct, key, extent);
        return object && !IsSopClassHidden(object->GetText(tags::SOPClassUID)) ? Found{object, direct}
                                                                               : Found{};
    }
    // Reached when the file has another name or lies deeper in the tree.
    for (const TDICOMFileListInfo& file : filesOf(key.patientId))
        if (file.SopInstanceUID == key.sopInstanceUid)
            return {loadChecked(file.path, key, extent), file.path};
    return {};
}

DicomRecord DicomDirHandler::GetImage(const DicomObjectKey& key)
{
    const Found found = lookUp(key, Extent::Header);
    return found.object ? DicomImageData::heldBy(*this, found.object, found.path) : nullptr;
}

// Reads the whole file at once, where GetImage reads the header and leaves the pixels on disk.
DicomRecord DicomDirHandler::GetDicomObjectWithMOVE(const DicomObjectKey& key)
{
    const Found found = lookUp(key, Extent::Whole);
    return found.object ? DicomImageData::heldBy(*this, found.object, found.path) : nullptr;
}

DicomDataSetPtr DicomDirHandler::GetDicomThumbImage(const DicomObjectKey& key)
{
    return lookUp(key, Extent::Header).object;
}

DicomDataSetPtr DicomDirHandler::GetCompleteDicomDataSet(const DicomObjectKey& key)
{
    if (!IncludeInMove)
        return nullptr;
    const SourceProgress progress("Hämtar bild", "Hämtar DICOMDir-bilden, vänta...");
    return lookUp(key, Extent::Whole).object;
}

int DicomDirHandler::GetImageCount(const QStringList& patientIds)
{
    // A set, since copies of one object, or two ids for one patient, would otherwise be counted
    // twice.
    QSet<QString> uids;
    for (const QString& patientId : patientIds)
        for (const TDICOMFileListInfo& file : filesOf(patientId))
            uids.insert(file.SopInstanceUID);
    return int(uids.size());
}

DicomRecords DicomDirHandler::GetAllDataSets(const SearchItems& searchList, const SearchItems& whereList)
{
    DicomRecords records;
    for (const Found& found : headersOf(index_.scan(QDir::cleanPath(dicomdirkatalog)))) {
        // Values in either list are conditions; an item without a value passes.
        const auto passes = [&](const SearchItem& item) { return matches(item, *found.object); };
        if (std::ranges::all_of(searchList, passes) && std::ranges::all_of(whereList, passes))
            records.push_back(DicomImageData::heldBy(*this, found.object, found.path));
    }
    return records;
}

DicomRecords DicomDirHandler::GetImages(const QString& patientId, const QString& imageType, int)
{
    const TypeFilter filter(imageType);
    DicomRecords records;
    for (const Found& found : headersOf(filesOf(patientId)))
        if (filter.accepts(*found.object))
            records.push_back(DicomImageData::heldBy(*this, found.object, found.path));
    return records;
}

std::vector<ImageType> DicomDirHandler::GetImageTypes(const QString& patientId, const SearchItems& items)
{
    // One entry for each object and item: three objects and two items give six.
    std::vector<ImageType> types;
    for (const Found& found : headersOf(filesOf(patientId)))
        for (const SearchItem& item : items)
            types.push_back(ImageType::of(*found.object, item.tag));
    return types;
}

void DicomDirHandler::GetDataSet(const QString& patientId, const std::optional<SearchItems>& items,
                                 TUlvVirtualTable& table)
{
    // Without items of its own, the call uses the columns that the table searches for.
    const SearchItems keys = items.value_or(table.searchItems());
    for (const Found& found : headersOf(filesOf(patientId)))
        table.addObject(*found.object, keys, servernamn, uniktnr);
}

} // namespace orvand
