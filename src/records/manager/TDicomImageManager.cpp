/*
 * Stands between the user interface and the configured DICOM sources. The source list is read on
 * first use through sources(), and most requests are passed on to it. Around that, the code sorts
 * records by date, turns attribute values into counted tabs with captions from the database, and
 * chooses the sources to read from or store to. Some calls report a failure themselves and return
 * an empty result, while others let the exception reach the caller.
 */
#include "records/manager/TDicomImageManager.h"

#include "core/context/ModuleContext.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "platform/Error.h"
#include "platform/database/Connection.h"
#include "platform/dicom/DicomDictionary.h"
#include "records/dicom/DicomImageData.h"
#include "records/sources/SourceDialogs.h"

#include <algorithm>

namespace orvand {
namespace {

// The first tag with a date that is not blank wins, from the preferred one down to the study's.
// Without a preferred tag the acquisition date is merely tried twice.
QString dateOf(const DicomImageData& record, std::optional<DicomTag> preferred)
{
    for (const DicomTag tag : {preferred.value_or(tags::AcquisitionDate), tags::AcquisitionDate,
                               tags::ContentDate, tags::SeriesDate, tags::StudyDate})
        if (const QString date = record.text(tag).trimmed(); !date.isEmpty())
            return date;
    return {};
}

// The pointer goes into the vector and is invalid once a tab is added.
DicomTab* findTab(std::vector<DicomTab>& tabs, const QString& imageType)
{
    const auto found = std::ranges::find_if(tabs, [&](const DicomTab& tab) {
        return tab.imageType.compare(imageType, Qt::CaseInsensitive) == 0;
    });
    return found == tabs.end() ? nullptr : &*found;
}

} // namespace

bool DicomTabPlan::modalityMakesTabs() const
{
    return std::ranges::count(attributes, tags::Modality, &SearchItem::tag) > 0;
}

SearchItems DicomTabPlan::items() const
{
    // The fixed tabs need their counts even when the modality makes no tabs of its own.
    SearchItems all = attributes;
    // With fixed tabs for CT and MR but no Modality among the attributes, Modality is added here,
    // so that their images can be counted.
    if (!modalityMakesTabs() && !modalities.isEmpty())
        all.push_back({tags::Modality});
    return all;
}

// Newest first. DICOM dates are written year, month, day, so comparing text orders them: 20240131
// comes before 20231224. Records without a date come last, equal dates fall back on the UID in
// descending order, and full ties keep their order.
void SortDicomObjects(DicomRecords& records, const QString& dateKeyword)
{
    const auto preferred = DicomDictionary::TagOfKeyword(dateKeyword);
    std::vector<std::pair<QStringList, DicomRecord>> keyed;
    // The keys are read once per record here, not at each comparison.
    for (DicomRecord& record : records)
        keyed.emplace_back(QStringList{dateOf(*record, preferred), record->text(tags::SOPInstanceUID)},
                           record);
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) { return b.first < a.first; });
    std::ranges::transform(keyed, records.begin(), [](const auto& entry) { return entry.second; });
}

TDicomImageManager::TDicomImageManager(ModuleContext& context)
    : context_(context), configuration_(context.ownConnection)
{
}

ImageMultiHandler& TDicomImageManager::sources()
{
    if (!loaded_)
        LoadDicomServerConfiguration();
    return sources_;
}

void TDicomImageManager::LoadDicomServerConfiguration()
{
    // Set before the attempt, so that a failing configuration shows its box once and not at every
    // later use of sources(). Calling this method directly reads the list again.
    loaded_ = true;
    std::vector<std::unique_ptr<ImageHandler>> found;
    try {
        if (context_.startup.dicomAvailable)
            configuration_.load(found);
    } catch (const std::exception& error) {
        ShowError(TranslateText("An error occurred while connecting to DICOM-server ") +
                  configuration_.lastServerName() + "!\r\r" + errorText(error));
        // The sources that worked until now are worth more than part of a new list.
        if (!sources_.m_handlers().empty())
            return;
    }
    // Also reached after a failure when there were no sources before; whatever was read up to the
    // error is then used. Without DICOM the list becomes empty.
    sources_.replaceSources(std::move(found));
}

// The source with the number from the settings, else the first one, else null when there are none.
ImageHandler* TDicomImageManager::GetDefaultDicomHandler()
{
    const auto all = sources().m_handlers();
    const auto chosen =
        std::ranges::find(all, settings::standardDicomSource.number(), &ImageHandler::uniktnr);
    return chosen != all.end() ? *chosen : all.empty() ? nullptr : all.front();
}

// Reads this one source from the configuration, apart from the list that sources() loads. Null if
// the configuration gives none for the number.
ImageHandler* TDicomImageManager::storeTarget(int number)
{
    auto target = configuration_.loadOne(number);
    return target ? sources_.adopt(std::move(target)) : nullptr;
}

bool TDicomImageManager::acceptsStoring()
{
    return std::ranges::any_of(sources().m_handlers(), &ImageHandler::DoStore);
}

// A SOP class is captioned by its note, or by its name if the note is blank, or by the UID itself
// if the table lacks it. Any other attribute gets its note followed by the value, so a note "Body
// part" and the value "HAND" give "Body part HAND"; without a note the value stands alone.
QString TDicomImageManager::captionOf(const ImageType& type) const
{
    Connection& db = context_.ownConnection;
    const auto tag = DicomDictionary::TagOfKeyword(type.keyword).value_or(DicomTag());
    if (tag == tags::SOPClassUID) {
        const auto row = db.row("SELECT MODNOTE, SOPCLASSNAME FROM DICOMSOPCLASSES WHERE SOPCLASSUID = :uid",
                                {{"uid", type.value}});
        if (!row)
            return type.value;
        return row->text(row->text("MODNOTE").trimmed().isEmpty() ? "SOPCLASSNAME" : "MODNOTE").trimmed();
    }
    // By number, since the table may use an older form of the keyword.
    const QString note = db.text("SELECT MODNOTE FROM DICOMTAGS WHERE GROUPID = :g AND ITEMID = :e "
                                 "ORDER BY CREATEFLIK = 'T' DESC NULLS LAST, LOPNR",
                                 {{"g", int(tag.group)}, {"e", int(tag.element)}});
    return (note.trimmed() + ' ' + type.value).trimmed();
}

// Each entry of `types` counts as one. With a fixed tab CT and the entries CT, CT and MR, all of
// Modality, CT reaches 2. MR gets a tab "Modality - MR" only if the plan lists Modality among its
// attributes, and is left out otherwise.
std::vector<DicomTab> TDicomImageManager::UpdateFlikar(const DicomTabPlan& plan,
                                                       std::vector<ImageType> types) const
{
    std::vector<DicomTab> tabs;
    // Fixed tabs come first, in the plan's order, and stay even when their count is 0.
    for (const QString& modality : plan.modalities)
        tabs.push_back({modality.trimmed(), modality.trimmed(), 0, true});

    // Tabs are added as their first entry turns up, so this order becomes the order of the tabs
    // that are not fixed.
    std::ranges::stable_sort(types, {}, &ImageType::text);
    for (const ImageType& type : types) {
        const bool isModality = type.keyword == "Modality";
        const QString name = (type.keyword + " - " + type.value).trimmed();
        // A fixed tab is named by the bare modality and an added one by keyword and value, so a
        // modality is looked up under both names.
        DicomTab* tab = isModality ? findTab(tabs, type.value) : nullptr;
        if (!tab)
            tab = findTab(tabs, name);
        if (tab)
            ++tab->count;
        else if (!type.keyword.isEmpty() && (!isModality || plan.modalityMakesTabs()))
            tabs.push_back({name, captionOf(type), 1});
    }
    return tabs;
}

// No images and a failure both give an empty list; they differ only in the message passed to the
// current dialogs.
DicomRecords TDicomImageManager::GetDICOMObjectsforThumbnails(const QString& patientId,
                                                              const QString& imageType, int imageCount)
{
    SourceDialogs& dialogs = SourceDialogs::current();
    try {
        DicomRecords records = sources().GetImages(patientId, imageType, imageCount);
        if (records.empty())
            dialogs.inform(TranslateText("Inga bilder returnerades från de DICOM-servrar intällda att göra "
                                         "MOVE från!\r\rKontrollera att "
                                         "DICOM-servrarna är tillgängliga samt att LocalAE är rätt "
                                         "konfigurerat i Systemregistret och på "
                                         "DICOM-servrarna."));
        return records;
    } catch (const std::exception& error) {
        dialogs.inform(failureText("Det gick inte att ladda bilderna!", error));
        return {};
    }
}

DicomRecords TDicomImageManager::GetDicomDataSets(const QString& patientId, const QString& imageType)
{
    // The sources count for themselves what they are about to move, so no count is asked for first.
    const SourceProgress progress;
    // `progress` must stay in scope until the fetch returns. Exceptions go on to the caller.
    return sources().GetImagesForGrouping(patientId, imageType, 0);
}

DicomRecords TDicomImageManager::GetAllDicomDataSets(const SearchItems& searchList,
                                                     const SearchItems& whereList, bool getThumbs)
{
    DicomRecords records = sources().GetAllDataSets(searchList, whereList);
    // Only marks the records as wanting an icon; no icon is fetched here.
    if (getThumbs)
        for (const DicomRecord& record : records)
            record->fetchState = FetchState::WantsIcon;
    return records;
}

int TDicomImageManager::GetDicomDataSetCount(const QString& patientId)
{
    return sources().GetImageCount({patientId});
}

void TDicomImageManager::FillDataset(const QString& patientId, const std::optional<SearchItems>& searchList,
                                     TUlvVirtualTable& table)
{
    sources().GetDataSet(patientId, searchList, table);
}

// Null both when no source has the image and when loading fails, but only a failure gives a
// message.
QImage TDicomImageManager::LoadDicomImage(const QString& patientId, const QString& sopInstanceUid)
{
    const auto load = [&] {
        const DicomRecord record = sources().GetImage({patientId, sopInstanceUid});
        return record ? record->GetGraphic() : QImage();
    };
    return guardedValue("Det gick inte att ladda DICOM-bilden!", QImage(), load, ShowMessageText);
}

// Differs from LoadDicomImage in that a failure goes to the current SourceDialogs, so a thread
// that has put its own dialogs in place can hold the message back instead of opening a box.
QImage TDicomImageManager::LoadDicomIconImage(const QString& patientId, const QString& sopInstanceUid)
try {
    const DicomRecord record = sources().GetImage({patientId, sopInstanceUid});
    return record ? record->GetIconGraphic() : QImage();
} catch (const std::exception& error) {
    SourceDialogs::current().inform(failureText("Det gick inte att ladda DICOM-bilden!", error));
    return {};
}

} // namespace orvand
