/*
 * Answers questions about patients and objects from a DICOM server, by query first and by moving
 * objects where the answers do not suffice. Each call makes a ServerWalker, filters its answers,
 * and may learn a missing SOP class from the moved object. recordsOf then wraps each answer, or
 * the object that arrived for it, as a record. What is moved depends on the thumbnail type, the
 * batching, IncludeInMove and the user's consent above a set limit. Objects already moved are
 * carried along in a table by UID, so that one call does not fetch them twice.
 */
#include "records/sources/DicomHandler.h"

#include "core/translation/Translation.h"
#include "platform/dicom/DicomDictionary.h"
#include "platform/dicom/DicomValue.h"
#include "records/dicom/DicomImageData.h"
#include "records/sources/ServerWalker.h"
#include "records/sources/SourceDialogs.h"
#include "records/sources/TUlvVirtualTable.h"

#include <algorithm>

namespace orvand {
namespace {

using Level = ServerWalker::Level;

// A count from a server is not to decide how much memory we use.
constexpr int kMostInstancesPerSeries = 100'000;

// Keeps the answers that lack an icon. The list is taken by value, so the caller's stays whole.
std::vector<DicomDataSetPtr> withoutIcon(std::vector<DicomDataSetPtr> answers)
{
    std::erase_if(answers, [](const DicomDataSetPtr& answer) { return !answer->icon().isNull(); });
    return answers;
}

bool classUnknown(const DicomDataSetPtr& answer)
{
    return !answer->HasValue(tags::SOPClassUID);
}

/// The moved object of an answer, unless it is another patient's.
DicomDataSetPtr arrivedFor(const QHash<QString, DicomDataSetPtr>& moved, const DicomDataSet& answer)
{
    // value() gives null for an object that did not arrive, so callers need no separate test.
    const auto object = moved.value(answer.GetText(tags::SOPInstanceUID));
    return object && isSamePatient(object->GetText(tags::PatientID), answer.GetText(tags::PatientID))
               ? object
               : nullptr;
}

void addTypes(std::vector<ImageType>& types, const DicomDataSet& answer, const SearchItems& items,
              const QString& object)
{
    // An answer without a class adds no entry for the class, but still adds its other attributes.
    for (const SearchItem& item : items)
        if (!item.excludes(answer.GetText(item.tag)) &&
            (item.tag != tags::SOPClassUID || answer.HasValue(tags::SOPClassUID))) {
            types.push_back(ImageType::of(answer, item.tag));
            types.back().object = object;
        }
}

} // namespace

DicomHandler::DicomHandler(SourceSettings source, ServerSettings server)
    : ImageHandler(std::move(source)), ServerSettings(std::move(server))
{
}

DicomDataSetPtr DicomHandler::findObject(const DicomObjectKey& key, bool withIcon)
{
    // An empty UID in a query matches everything, so some other image of the patient could be
    // returned.
    if (key.sopInstanceUid.trimmed().isEmpty())
        return nullptr;
    const Answers answers = ServerWalker(*this).findImages({.patientId = key.patientId,
                                                            .sopInstanceUid = key.sopInstanceUid,
                                                            .studyUid = key.studyUid.trimmed(),
                                                            .seriesUid = key.seriesUid.trimmed(),
                                                            .withIcons = withIcon});
    return answers.empty() ? nullptr : answers.front();
}

DicomRecord DicomHandler::GetImage(const DicomObjectKey& key)
{
    // The icon is requested only when thumbnails are made from icons alone.
    const auto answer = findObject(key, ThumbType == TThumbTypes::ttEndastThumbnail);
    return answer ? DicomImageData::heldBy(*this, answer) : nullptr;
}

DicomDataSetPtr DicomHandler::GetDicomThumbImage(const DicomObjectKey& key)
{
    return findObject(key, true);
}

// Hidden classes are returned as well; GetDicomImage is the one that holds them back.
DicomDataSetPtr DicomHandler::GetCompleteDicomDataSet(const DicomObjectKey& key)
{
    if (!IncludeInMove)
        return nullptr;
    const SourceProgress progress("Hämtar bild", "Hämtar DICOM-bilden, vänta...");
    return ServerWalker(*this).move({key}).value(key.sopInstanceUid);
}

DicomDataSetPtr DicomHandler::GetDicomImage(const DicomObjectKey& key)
{
    const auto object = GetCompleteDicomDataSet(key);
    return object && !IsSopClassHidden(object->GetText(tags::SOPClassUID)) ? object : nullptr;
}

// True and false are findings, while nullopt means that the server could not tell. A caller must
// keep nullopt apart from false, since the change may well be stored. The query is tried first,
// and the object is moved back only if the query leaves the matter open.
std::optional<bool> DicomHandler::holds(const DicomDataSet& sent, const StoredChange& change)
{
    const DicomObjectKey key = DicomObjectKey::of(sent);
    const auto alike = [&](const DicomDataSet& held, DicomTag tag) {
        return sameValue(DicomDictionary::GetVR(tag), held.GetText(tag), sent.GetText(tag));
    };

    // A query is cheap next to fetching a large object back, and it settles most attribute edits.
    if (!change.attributes.empty()) {
        try {
            const std::optional<bool> answered = toldByQuery(sent, change);
            if (answered)
                return answered;
        } catch (const std::exception&) {
            // A server that answers no query may still give the object back.
        }
    }
    // Without moves, neither bulk values nor pixels can be compared.
    if (!IncludeInMove)
        return std::nullopt;
    DicomDataSetPtr held;
    try {
        held = ServerWalker(*this).move({key}).value(key.sopInstanceUid);
    } catch (const std::exception&) {
    }
    // A failed or empty move says nothing about what the server holds.
    if (!held)
        return std::nullopt;
    // Attributes and bulk values must equal those sent. Pixels must merely differ from the former
    // ones; they are not compared with the pixels sent.
    return std::ranges::all_of(change.attributes, [&](DicomTag tag) { return alike(*held, tag); }) &&
           std::ranges::all_of(change.bulk,
                               [&](DicomTag tag) {
                                   return bulkDigest(held->GetBytes(tag)) == bulkDigest(sent.GetBytes(tag));
                               }) &&
           (change.formerPixels.isEmpty() || held->pixelDigest() != change.formerPixels);
}

std::optional<bool> DicomHandler::toldByQuery(const DicomDataSet& sent, const StoredChange& change)
{
    const DicomObjectKey key = DicomObjectKey::of(sent);
    // The tags go without values, so the server returns the attributes instead of filtering by
    // them.
    SearchItems keys;
    for (const DicomTag tag : change.attributes)
        keys.push_back({tag});
    const Answers answers = ServerWalker(*this).find(Level::Image, {.patientId = key.patientId,
                                                                    .keys = keys,
                                                                    .sopInstanceUid = key.sopInstanceUid,
                                                                    .studyUid = key.studyUid.trimmed(),
                                                                    .seriesUid = key.seriesUid.trimmed()});
    if (answers.empty())
        return std::nullopt;
    // Neither pixels nor bulk values are in an answer.
    bool told = change.formerPixels.isEmpty() && change.bulk.empty();
    // One contradiction outweighs any doubt. If the first attribute agrees, the second is empty
    // and the third differs, the result is false; had the third agreed, it would be nullopt.
    for (const DicomTag tag : change.attributes) {
        const QString vr = DicomDictionary::GetVR(tag);
        const QString answered = answers.front()->GetText(tag);
        // An empty answer may only mean that the server does not keep the attribute for queries.
        if (comparableValue(vr, answered).isEmpty())
            told = false;
        else if (!sameValue(vr, answered, sent.GetText(tag)))
            return false;
    }
    return told ? std::optional(true) : std::nullopt;
}

DicomRecord DicomHandler::GetDicomObjectWithMOVE(const DicomObjectKey& key)
{
    const auto object = GetDicomImage(key);
    return object ? DicomImageData::heldBy(*this, object) : nullptr;
}

int DicomHandler::countOf(const QString& patientId)
{
    ServerWalker walker(*this);
    // The last patient answer that gives a number sets the count; several are not added up.
    int count = 0;
    for (const auto& patient :
         walker.find(Level::Patient, {patientId, {{tags::NumberOfPatientRelatedInstances}}}))
        count = patient->GetIntValue(tags::NumberOfPatientRelatedInstances, count);
    // Zero may mean that the server does not give this number, so the images themselves are then
    // counted.
    if (count > 0)
        return count;
    // Hidden classes are included, because the server's own total above knows nothing of what is
    // hidden here.
    const ServerQuery all{.patientId = patientId, .withHidden = true};
    return int(
        (querylevel == QueryLevel::Study ? walker.findImages(all) : walker.find(Level::Image, all)).size());
}

int DicomHandler::GetImageCount(const QStringList& patientIds)
{
    int count = 0;
    for (const QString& patientId : patientIds)
        count += countOf(patientId);
    return count;
}

bool DicomHandler::mayMove(int count) const
{
    // With a limit of 50, 50 objects are moved without a question and 51 bring one. A limit below
    // 1 counts as none.
    if (!ifmaxmove || maxmoveitems < 1 || count <= maxmoveitems)
        return true;
    return SourceDialogs::current().ask(
        QString("%1 %2 %3\r%4 %5 %6!\r\r%7")
            .arg(TranslateText("Det finns totalt"), QString::number(count),
                 TranslateText("bilder att hämta."),
                 TranslateText("DICOM-servern är dock inställd på att hämta max"),
                 QString::number(maxmoveitems), TranslateText("bilder"),
                 TranslateText("Hämta alla bilder ändå?")));
}

// Changes the answers in place: classes are filled in from moved objects, and answers that prove
// hidden are removed. Returns the moved objects for reuse, an empty table when nothing was moved,
// and nullopt when the user declined, in which case the answers are untouched. Pass true for asked
// when the caller has already put the question, or the user gets it twice.
std::optional<QHash<QString, DicomDataSetPtr>> DicomHandler::learnClasses(ServerWalker& walker,
                                                                          Answers& answers, bool asked)
{
    Answers unknown;
    std::ranges::copy_if(answers, std::back_inserter(unknown), classUnknown);
    if (unknown.empty())
        return QHash<QString, DicomDataSetPtr>();
    if (!IncludeInMove) {
        // This source hands out no objects, so the class that its answer leaves out can never be
        // learned; an answer that cannot be judged is not shown.
        std::erase_if(answers, classUnknown);
        SourceDialogs::current().balloon("Missing SOPClassUID!", "DICOM-object has no valid SOPClassUID.");
        return QHash<QString, DicomDataSetPtr>();
    }
    // A server that names no classes at all would otherwise hand over a whole search's objects unasked.
    if (!asked && !mayMove(int(unknown.size())))
        return std::nullopt;
    std::vector<DicomObjectKey> keys;
    for (const auto& answer : unknown)
        keys.push_back(DicomObjectKey::of(*answer));
    const auto moved = walker.move(keys);

    bool missing = false;
    std::erase_if(answers, [&](const DicomDataSetPtr& answer) {
        const auto object = classUnknown(answer) ? arrivedFor(moved, *answer) : nullptr;
        // One that did not come is asked for again, and judged, when it is drawn.
        if (!object)
            return false;
        const QString sopClass = object->GetText(tags::SOPClassUID);
        missing = missing || sopClass.isEmpty();
        // Written into the answer, so that later filters and type lists see the class without the
        // object.
        answer->SetText(tags::SOPClassUID, sopClass);
        return IsSopClassHidden(sopClass);
    });
    if (missing)
        SourceDialogs::current().balloon("Missing SOPClassUID!", "DICOM-object has no valid SOPClassUID.");
    return moved;
}

// Gives one record for each answer, in the same order; callers pair records[i] with answers[i]. An
// object already in moved is used even when its answer is not in toMove. New objects are added to
// moved, which GetAllDataSets reads afterwards.
DicomRecords DicomHandler::recordsOf(ServerWalker& walker, const Answers& answers, const Answers& toMove,
                                     QHash<QString, DicomDataSetPtr>& moved)
{
    std::vector<DicomObjectKey> keys;
    // Skips what learnClasses has already fetched.
    for (const auto& answer : toMove)
        if (!moved.contains(answer->GetText(tags::SOPInstanceUID)))
            keys.push_back(DicomObjectKey::of(*answer));
    moved.insert(walker.move(keys));

    DicomRecords records;
    for (const auto& answer : answers) {
        const auto object = arrivedFor(moved, *answer);
        records.push_back(DicomImageData::heldBy(*this, object ? object : answer));
    }
    return records;
}

DicomRecords DicomHandler::GetImages(const QString& patientId, const QString& imageType, int imageCount)
{
    const bool whole = ThumbType == TThumbTypes::ttHelaBilden;
    const bool icons = ThumbType == TThumbTypes::ttEndastThumbnail;
    const bool imageLevel = querylevel == QueryLevel::Image;
    // Whole pictures at image level need the objects themselves, which this source does not hand
    // out.
    if (whole && imageLevel && !IncludeInMove)
        return {};

    const TypeFilter filter(imageType, searchtomstring);
    ServerWalker walker(*this);
    Answers answers = walker.findImages({.patientId = patientId, .keys = filter.keys(), .withIcons = icons});
    // An answer without a class is judged by its object's.
    const bool byClass = filter.judges(tags::SOPClassUID);
    // First pass: when the filter asks about the class, answers that lack one are kept until it
    // can be learned.
    std::erase_if(answers, [&](const DicomDataSetPtr& answer) {
        return !filter.accepts(*answer) && !(byClass && classUnknown(answer));
    });

    // A function, because answers shrinks between its two uses: first to work out the question,
    // then to choose what to move.
    const auto wantedOf = [&] {
        return whole ? answers : icons && Ifnothumbgetimage ? withoutIcon(answers) : Answers();
    };
    // Everything that may be moved, for a single question. If 5 answers lack an icon that is to be
    // fetched, and 3 lack a class, one of them among the 5, the question is about 7. The
    // comparison is by pointer, so no answer is listed twice.
    Answers fetched = wantedOf();
    for (const auto& answer : answers)
        if (classUnknown(answer) && std::ranges::count(fetched, answer) == 0)
            fetched.push_back(answer);
    // For whole pictures the larger number is used: with a limit of 50, a tab count of 60 and 45
    // answers, the user is asked about 60.
    const bool declined =
        !fetched.empty() && !mayMove(whole ? std::max(imageCount, int(fetched.size())) : int(fetched.size()));
    QHash<QString, DicomDataSetPtr> moved;
    // The question has been put above, so learnClasses must not repeat it.
    if (!declined)
        moved = learnClasses(walker, answers, true).value_or(moved);
    // Declined, an answer without a class stays, unjudged, as the others that are not fetched.
    if (byClass)
        std::erase_if(answers, [&](const DicomDataSetPtr& answer) {
            // Second pass, now that the moved objects have given their classes.
            return !filter.accepts(*answer) && !(declined && classUnknown(answer));
        });
    // Records that are not moved now fetch their own objects, one by one, when they are drawn.
    const bool together = (whole && imageLevel) || getAllObjectsAtOnce != Batching::OneByOne;

    // With nothing to move, records still take the objects that learnClasses brought.
    DicomRecords records =
        recordsOf(walker, answers, together && IncludeInMove && !declined ? wantedOf() : Answers(), moved);
    // Marks what the user declined, so that it is not fetched one by one later. This relies on
    // recordsOf keeping the order of the answers.
    for (std::size_t i = 0; declined && i < records.size(); ++i)
        if (std::ranges::count(fetched, answers[i]) > 0)
            records[i]->fetchState = FetchState::InfoOnly;
    return records;
}

DicomRecords DicomHandler::GetAllDataSets(const SearchItems& searchList, const SearchItems& whereList)
{
    // No patient id, so the search runs across patients.
    ServerQuery query{
        .patientId = std::nullopt, .keys = searchList, .withHidden = querylevel == QueryLevel::Image};
    // The icon is not sent as an ordinary key: its tag is taken out, and its presence sets
    // withIcons.
    query.withIcons =
        std::erase_if(query.keys, [](const auto& key) { return key.tag == tags::IconImageSequence; }) > 0;
    // Conditions are sent without their values so that the server returns the attributes; the
    // values are tested below.
    for (const SearchItem& condition : whereList)
        query.keys.push_back({condition.tag});

    ServerWalker walker(*this);
    Answers answers = walker.findImages(query);
    std::erase_if(answers, [&](const DicomDataSetPtr& answer) {
        return !std::ranges::all_of(whereList,
                                    [&](const SearchItem& item) { return item.occursIn(*answer); });
    });
    // The walker keeps an answer that names no class; the report leaves out hidden ones by the object's.
    const auto learned =
        query.withHidden ? std::optional(QHash<QString, DicomDataSetPtr>()) : learnClasses(walker, answers);
    // Reports show the name, so one that the answer lacks is asked for by patient id.
    for (const auto& answer : answers)
        if (!answer->HasValue(tags::PatientName))
            answer->SetText(tags::PatientName, walker.QueryPatientName(answer->GetText(tags::PatientID)));

    // The question was about the answers that name no class: declined, they stay unfetched and show what
    // they say, while an answer with a class and no icon is moved as it is without the question.
    Answers iconless = query.withIcons && Ifnothumbgetimage ? withoutIcon(answers) : Answers();
    if (!learned)
        std::erase_if(iconless, classUnknown);
    // After a refusal the table starts empty, and recordsOf moves only answers that have a class
    // but no icon.
    auto moved = learned.value_or(QHash<QString, DicomDataSetPtr>());
    DicomRecords records = recordsOf(walker, answers, iconless, moved);
    // Without icons in the search, every record stays as its answer; with them, only those that
    // were declined. The removal further down runs backwards, so that the remaining indices still
    // match the answers.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!query.withIcons || (!learned && classUnknown(answers[i])))
            records[i]->fetchState = FetchState::InfoOnly;
    // Every class is listed from the answers alone, but an object that had to be moved is shown only when
    // its class is.
    if (query.withHidden)
        for (std::size_t i = records.size(); i-- > 0;)
            if (const auto object =
                    std::ranges::count(iconless, answers[i]) > 0 ? arrivedFor(moved, *answers[i]) : nullptr;
                object && IsSopClassHidden(object->GetText(tags::SOPClassUID)))
                records.erase(records.begin() + std::ptrdiff_t(i));
    return records;
}

std::vector<ImageType> DicomHandler::GetImageTypes(const QString& patientId, const SearchItems& items)
{
    if (items.empty())
        return {};
    std::vector<ImageType> types;
    // The callback returns true to have a series searched image by image, and false when its own
    // answer was enough.
    ServerQuery query{patientId, items};
    // A series that tells its size spares a request, unless its images may differ in what is asked.
    if (std::ranges::all_of(items,
                            [](const auto& item) { return ServerWalker::levelOf(item.tag) < Level::Image; }))
        query.enterSeries = [&](const DicomDataSet& series) {
            if (!series.HasValue(tags::NumberOfSeriesRelatedInstances))
                return true;
            const QString sopClass = series.GetText(tags::SOPClassUID);
            // A hidden series is searched too, so that its images are judged one by one instead of
            // being counted here.
            if (!sopClass.isEmpty() && IsSopClassHidden(sopClass))
                return true;
            const int count = series.GetIntValue(tags::NumberOfSeriesRelatedInstances, 1);
            // A series of 120 images adds 120 entries for each item that applies. Their object
            // names are made up, from "#0" to "#119" after the series UID, so that they stay
            // distinct.
            for (int i = 0; i < std::min(count, kMostInstancesPerSeries); ++i)
                addTypes(types, series, items,
                         series.GetText(tags::SeriesInstanceUID) + '#' + QString::number(i));
            return false;
        };
    ServerWalker walker(*this);
    Answers images = walker.findImages(query);
    // Classes are learned only when asked for, since that may move objects. If the user declines,
    // those images add no class entry.
    if (std::ranges::any_of(items, [](const auto& item) { return item.tag == tags::SOPClassUID; }))
        learnClasses(walker, images);
    // Series already counted from their own answer were not entered, so their images are not added
    // again.
    for (const auto& image : images)
        addTypes(types, *image, items, image->GetText(tags::SOPInstanceUID));
    return types;
}

void DicomHandler::GetDataSet(const QString& patientId, const std::optional<SearchItems>& items,
                              TUlvVirtualTable& table)
{
    const ServerQuery query{patientId, items.value_or(table.searchItems())};
    const QString name = QString("%1, %2: %3").arg(remoteAe, peer, QString::number(port));
    ServerWalker walker(*this);
    Answers answers = walker.findImages(query);
    // The result is not needed: learned classes are in the answers, hidden ones are gone, and
    // after a refusal the rows stay without a class.
    learnClasses(walker, answers);
    // The bytes go into the last row, so they must be set straight after addObject has reported a
    // new one.
    for (const auto& answer : answers)
        if (table.addObject(*answer, query.keys, name, uniktnr))
            table.setInLastRow(TUlvVirtualTable::kObjectColumn, answer->toFileBytes());
}

} // namespace orvand
