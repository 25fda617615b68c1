/*
 * Passes each question on to the active sources in turn and merges what they answer. Most lookups
 * go through forEachSource, which picks sources by one of their boolean settings and turns an
 * exception into a message; the thumbnail lookup has its own silent loop. Active sources are plain
 * pointers into the list of owned ones, which only grows, so a lookup can work on a copy of the
 * active list while another thread replaces it. The mutex guards both lists and is not held while
 * a source is asked.
 */
#include "records/sources/ImageMultiHandler.h"

#include "core/translation/Translation.h"
#include "platform/Error.h"
#include "records/dicom/DicomImageData.h"
#include "records/sources/DicomDirHandler.h"
#include "records/sources/DicomHandler.h"
#include "records/sources/SourceDialogs.h"

#include <algorithm>

namespace orvand {
namespace {

// Casts from the handler to one of its settings bases. The result is false when either handler
// lacks that base, so a server never equals a folder here.
template <typename Settings>
bool haveEqual(const ImageHandler& a, const ImageHandler& b)
{
    const auto* first = dynamic_cast<const Settings*>(&a);
    const auto* second = dynamic_cast<const Settings*>(&b);
    return first && second && *first == *second;
}

// The general settings count too: a source whose colour alone has changed is a different source.
bool isUnchanged(const ImageHandler& a, const ImageHandler& b)
{
    return haveEqual<SourceSettings>(a, b) &&
           (haveEqual<ServerSettings>(a, b) || haveEqual<FolderSettings>(a, b));
}

bool isServer(const ImageHandler& source)
{
    return dynamic_cast<const DicomHandler*>(&source) != nullptr;
}

DicomObjectKey withPatientId(DicomObjectKey key, const QString& patientId)
{
    key.patientId = patientId;
    return key;
}

/// True the first time it is given a text.
class FirstTime {
public:
    // The set grows only for a text it did not hold: given a, b, a it answers true, true, false.
    bool operator()(const QString& text)
    {
        const qsizetype before = seen_.size();
        seen_.insert(text);
        return seen_.size() > before;
    }

private:
    QSet<QString> seen_;
};

} // namespace

// Gives a copy, so callers can loop over it without the lock while replaceSources swaps the list.
std::vector<ImageHandler*> ImageMultiHandler::m_handlers() const
{
    const std::scoped_lock lock(mutex_);
    return active_;
}

// Callers must go on with the returned pointer: when an equal source is already owned, the given
// one is destroyed. Retired sources are searched as well, so changing a setting and then changing
// it back brings the first object into use again.
ImageHandler* ImageMultiHandler::adopt(std::unique_ptr<ImageHandler> source)
{
    const std::scoped_lock lock(mutex_);
    const auto old =
        std::ranges::find_if(owned_, [&](const auto& known) { return isUnchanged(*known, *source); });
    source->allSources = this;
    return old != owned_.end() ? old->get() : owned_.emplace_back(std::move(source)).get();
}

void ImageMultiHandler::replaceSources(std::vector<std::unique_ptr<ImageHandler>> sources)
{
    std::vector<ImageHandler*> active;
    for (auto& source : sources)
        active.push_back(adopt(std::move(source)));
    // Locked only now because adopt takes the same mutex, which is not recursive; holding it
    // during the loop would deadlock.
    const std::scoped_lock lock(mutex_);
    active_ = active;
}

// The try block is inside the loop, so a failure ends the work for one source only, and whatever
// that source had already added to the caller's result stays. After a cancel the remaining sources
// are passed over.
void ImageMultiHandler::forEachSource(Choice chosen, const std::function<void(ImageHandler&)>& work) const
{
    SourceDialogs& dialogs = SourceDialogs::current();
    for (ImageHandler* source : m_handlers()) {
        try {
            if (source->*chosen && !dialogs.cancelled())
                work(*source);
        } catch (const std::exception& error) {
            dialogs.inform(
                TranslateText("Det gick inte att ansluta till DICOM-servern: ") + source->address() + "\r\r" +
                errorText(error) + "\r\r" +
                TranslateText("Detta innebär att patienten kan ha fler bilder som inte syns just nu"));
        }
    }
}

// The first source in list order that gives a record wins. The loop itself can't be left early, so
// later sources are still visited but not asked once a record is there. Calling through the member
// pointer still reaches the override of the actual source.
DicomRecord ImageMultiHandler::firstRecord(Lookup lookup, const DicomObjectKey& key) const
{
    DicomRecord record;
    forEachSource(&SourceSettings::IncludeInMove, [&](ImageHandler& source) {
        for (const QString& id : patientIdVariants(key.patientId, source.PatientIdType))
            if (!record)
                record = (source.*lookup)(withPatientId(key, id));
    });
    return record;
}

DicomRecord ImageMultiHandler::GetImage(const DicomObjectKey& key)
{
    return firstRecord(&ImageHandler::GetImage, key);
}

DicomRecord ImageMultiHandler::GetDicomObjectWithMOVE(const DicomObjectKey& key)
{
    return firstRecord(&ImageHandler::GetDicomObjectWithMOVE, key);
}

DicomDataSetPtr ImageMultiHandler::GetDicomThumbImage(const DicomObjectKey& key)
{
    for (ImageHandler* source : m_handlers()) {
        // Takes part only if it is set to thumbnails only and is also included in the thumbnail
        // search or connected automatically.
        if (source->ThumbType != TThumbTypes::ttEndastThumbnail ||
            !(source->IncludeInthumbnailsearch || source->AutoConnect))
            continue;
        try {
            for (const QString& id : patientIdVariants(key.patientId, source->PatientIdType))
                if (auto object = source->GetDicomThumbImage(withPatientId(key, id)))
                    return object;
        } catch (const Error&) {
            // A message for each thumbnail would be too many.
        }
    }
    return nullptr;
}

int ImageMultiHandler::GetImageCount(const QStringList& patientIds)
{
    const SourceProgress progress("Hämtar bildinformation", "Hämtar antal DICOM-bilder, vänta...");
    int count = 0;
    forEachSource(&SourceSettings::AutoConnect, [&](ImageHandler& source) {
        QStringList variants;
        for (const QString& id : patientIds)
            variants += patientIdVariants(id, source.PatientIdType);
        // Two of the given ids may share a form, and each form should be passed to the source just
        // once.
        variants.removeDuplicates();
        count += source.GetImageCount(variants);
    });
    return count;
}

// Nothing is filtered here: an object held by two sources gives two records.
DicomRecords ImageMultiHandler::GetAllDataSets(const SearchItems& searchList, const SearchItems& whereList)
{
    const SourceProgress progress;
    DicomRecords records;
    forEachSource(&SourceSettings::AutoConnect, [&](ImageHandler& source) {
        std::ranges::move(source.GetAllDataSets(searchList, whereList), std::back_inserter(records));
    });
    return records;
}

DicomRecords ImageMultiHandler::imagesFrom(Choice chosen, const QString& patientId, const QString& imageType,
                                           int imageCount) const
{
    DicomRecords records;
    forEachSource(chosen, [&](ImageHandler& source) {
        // Starts afresh for each source. An object found under two forms of the id in one source
        // is kept once, but the same object in two sources gives a record for each.
        FirstTime isNew;
        for (const QString& id : patientIdVariants(patientId, source.PatientIdType))
            for (DicomRecord& record : source.GetImages(id, imageType, imageCount))
                if (isNew(record->text(tags::SOPInstanceUID)))
                    records.push_back(std::move(record));
    });
    return records;
}

DicomRecords ImageMultiHandler::GetImages(const QString& patientId, const QString& imageType, int imageCount)
{
    return imagesFrom(&SourceSettings::AutoConnect, patientId, imageType, imageCount);
}

DicomRecords ImageMultiHandler::GetImagesForGrouping(const QString& patientId, const QString& imageType,
                                                     int imageCount)
{
    return imagesFrom(&SourceSettings::IncludeInBildGruppering, patientId, imageType, imageCount);
}

// Judged from the settings alone; no server is contacted.
bool ImageMultiHandler::connectsToServers() const
{
    return std::ranges::any_of(
        m_handlers(), [](const ImageHandler* source) { return source->AutoConnect && isServer(*source); });
}

std::vector<ImageType> ImageMultiHandler::imageTypesFrom(Kind kind, const QString& patientId,
                                                         const SearchItems& items) const
{
    const SourceProgress progress;
    std::vector<ImageType> types;
    forEachSource(&SourceSettings::AutoConnect, [&](ImageHandler& source) {
        // Whatever is not a server counts as a folder. For Kind::Folders a server compares true
        // with false and is skipped, while a folder compares false with false and is asked.
        if (isServer(source) != (kind == Kind::Servers))
            return;
        FirstTime isNew;
        for (const QString& id : patientIdVariants(patientId, source.PatientIdType))
            for (ImageType& type : source.GetImageTypes(id, items))
                if (isNew(type.object + ' ' + type.keyword))
                    types.push_back(std::move(type));
    });
    return types;
}

std::vector<ImageType> ImageMultiHandler::GetImageTypes(const QString& patientId, const SearchItems& items)
{
    std::vector<ImageType> types = imageTypesFrom(Kind::Servers, patientId, items);
    std::ranges::move(imageTypesFrom(Kind::Folders, patientId, items), std::back_inserter(types));
    // A stable sort, so among equal texts the servers' types stay ahead of the folders'.
    std::ranges::stable_sort(types, {}, &ImageType::text);
    return types;
}

void ImageMultiHandler::GetDataSet(const QString& patientId, const std::optional<SearchItems>& items,
                                   TUlvVirtualTable& table)
{
    const SourceProgress progress;
    // Sources write straight into the table, so rows added before a source fails remain, and an
    // object held by several sources is not merged here.
    forEachSource(&SourceSettings::AutoConnect, [&](ImageHandler& source) {
        for (const QString& id : patientIdVariants(patientId, source.PatientIdType))
            source.GetDataSet(id, items, table);
    });
}

} // namespace orvand
