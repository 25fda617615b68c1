/*
 * Queries a DICOM server for studies, series and images and has wanted objects sent over. A search
 * goes down level by level: each answer narrows the next request, and its values fill gaps in the
 * answers below it. Every query passes through `find`, which builds the request, sends it and
 * drops answers that contradict what was asked. A move first checks its keys, completes their
 * study and series where the server needs them, and then fetches in batches. The wildcard setting
 * and the remembered patient names last as long as the walker, so an early refusal changes later
 * requests.
 */
#include "records/sources/ServerWalker.h"

#include "platform/Error.h"
#include "records/sources/SourceDialogs.h"

#include <algorithm>
#include <map>
#include <utility>

namespace orvand {
namespace {

using Level = ServerWalker::Level;

// An attribute holds 64 KB, which this many UIDs cannot exceed.
constexpr qsizetype kUidsPerRequest = 900;

// Indexed by the number of a `Level`, so both must keep the same order.
constexpr const char* kLevelNames[] = {"PATIENT", "STUDY", "SERIES", "IMAGE"};

/// What the labels, the sorting and the placeholders show.
constexpr DicomTag kReturnKeys[] = {tags::PatientName,   tags::StudyDate,        tags::SeriesDate,
                                    tags::SeriesTime,    tags::Modality,         tags::SeriesNumber,
                                    tags::SOPClassUID,   tags::AcquisitionDate,  tags::ContentDate,
                                    tags::ImageComments, tags::SeriesDescription};

/// Gives `answer` what it lacks of the study or series that it belongs to.
void fillFrom(DicomDataSet& answer, const DicomDataSet& parent)
{
    for (const DicomAttribute& attribute : parent.GetAllAttributes()) {
        // Values of the image level describe one object and must not spread to its siblings. The
        // SOP class is the exception, since a series answer may carry it for its images. A value
        // that the answer already has is kept.
        const bool inherited =
            ServerWalker::levelOf(attribute.tag) < Level::Image || attribute.tag == tags::SOPClassUID;
        if (inherited && !attribute.value.isEmpty() && !answer.HasValue(attribute.tag))
            answer.SetText(attribute.tag, attribute.value);
    }
}

/// An answer that leaves a key out is taken to be about what was asked for.
bool agrees(DicomDataSet& answer, DicomTag tag, const QString& wanted)
{
    if (wanted.isEmpty())
        return true;
    const QString actual = answer.GetText(tag).trimmed();
    if (!actual.isEmpty())
        return actual == wanted || wanted.split('\\').contains(actual);
    // With a list of several UIDs nobody can tell which one the answer belongs to, so it is
    // accepted and its gap stays.
    if (wanted.contains('\\'))
        return true;
    // The gap is filled because later steps read the identifiers from the answer, such as `below`
    // when it narrows the next request.
    answer.SetText(tag, wanted);
    return true;
}

// Identifiers in the parent replace those of the query, so a search over all patients goes on with
// the one patient of that study or series. What the parent lacks stays as the query had it.
ServerQuery below(const DicomDataSet& parent, ServerQuery query)
{
    if (parent.HasValue(tags::PatientID))
        query.patientId = parent.GetText(tags::PatientID).trimmed();
    if (parent.HasValue(tags::StudyInstanceUID))
        query.studyUid = parent.GetText(tags::StudyInstanceUID);
    if (parent.HasValue(tags::SeriesInstanceUID))
        query.seriesUid = parent.GetText(tags::SeriesInstanceUID);
    return query;
}

// Needs at least one key, as `front` is read unconditionally; a batch in `move` exists only once a
// key has been put into it.
QString sharedValue(const std::vector<DicomObjectKey>& keys, QString DicomObjectKey::*field)
{
    const QString& first = keys.front().*field;
    return std::ranges::all_of(keys, [&](const auto& key) { return key.*field == first; }) ? first
                                                                                           : QString();
}

/// In a move an empty UID or a wildcard would fetch the whole archive.
bool isSingleValue(const QString& text)
{
    return !text.trimmed().isEmpty() &&
           std::ranges::none_of(text, [](QChar c) { return QStringView(u"*?\\").contains(c); });
}

} // namespace

// The walker keeps a reference to `server`, which must outlive it. The dialogs current at
// construction are the ones asked about cancelling.
ServerWalker::ServerWalker(const DicomHandler& server)
    : server_(server),
      client_(server.dicomPeer(), [&dialogs = SourceDialogs::current()] { return dialogs.cancelled(); }),
      universal_(server.getAllObjectsAtOnce == Batching::Wildcard ? "*" : "")
{
}

Level ServerWalker::levelOf(DicomTag tag)
{
    using namespace tags;
    const auto among = [tag](std::initializer_list<DicomTag> list) {
        return std::ranges::count(list, tag) > 0;
    };
    if (among({PatientID, PatientName, PatientBirthDate, PatientSex, NumberOfPatientRelatedInstances}))
        return Level::Patient;
    // The few attributes listed above are tested first; the rest of the patient group, such as the
    // patient's age, counts as study level because it can differ from study to study.
    if (tag.group == PatientID.group || among({StudyInstanceUID, StudyDate, StudyTime, StudyID,
                                               StudyDescription, AccessionNumber, ReferringPhysicianName}))
        return Level::Study;
    if (among({SeriesInstanceUID, SeriesDate, SeriesTime, SeriesNumber, SeriesDescription, Modality,
               BodyPartExamined}))
        return Level::Series;
    return Level::Image;
}

// The order matters: empty return keys come first, search keys may then put values into them, and
// the identifiers go last so that a given id wins over a search key for the same tag.
DicomDataSetPtr ServerWalker::request(Level level, const ServerQuery& query) const
{
    auto request = std::make_shared<DicomDataSet>();
    request->SetText(tags::QueryRetrieveLevel, kLevelNames[int(level)]);
    for (const DicomTag tag : kReturnKeys)
        if (levelOf(tag) <= level)
            request->SetText(tag, {});
    if (level == Level::Series) {
        request->SetText(tags::SOPClassUID, {});
        request->SetText(tags::NumberOfSeriesRelatedInstances, {});
    }
    if (level == Level::Image && query.withIcons)
        request->SetText(tags::IconImageSequence, {});

    // A server matches a key of a lower level against one sample object, and would lose the others.
    for (const SearchItem& key : query.keys) {
        try {
            if (levelOf(key.tag) <= level)
                request->SetText(key.tag, key.value, !key.value.isEmpty());
        } catch (const Error&) {
            // A value that the attribute cannot hold costs only its own key.
        }
    }

    const std::pair<DicomTag, QString> identifiers[] = {
        {tags::PatientID, query.patientId.value_or(QString())},
        {tags::StudyInstanceUID, query.studyUid},
        {tags::SeriesInstanceUID, query.seriesUid},
        {tags::SOPInstanceUID, query.sopInstanceUid}};
    for (const auto& [tag, value] : identifiers) {
        // The identifiers run from patient down to image, so the first one below the level ends
        // the loop.
        if (levelOf(tag) > level)
            break;
        // Without an identifier, a value already set by a search key stays. Otherwise the key that
        // matches everything goes in, except for the SOP instance UID, which is left empty.
        if (!value.isEmpty())
            request->SetText(tag, value);
        else if (!request->HasValue(tag))
            request->SetText(tag, tag == tags::SOPInstanceUID ? QString() : universal_);
    }
    return request;
}

ServerWalker::Answers ServerWalker::find(Level level, const ServerQuery& query)
{
    const QString patientId = query.patientId.value_or(QString()).trimmed();
    // A blank id or one with a wildcard is answered with nothing before the server is contacted.
    // Only a query without any id searches all patients.
    if (query.patientId && !isSingleValue(patientId))
        return {};
    Answers answers;
    // The first refusal while "*" is in use clears `universal_` for the rest of the walk, and the
    // request is built and sent again. If it was empty already, or the second attempt is refused
    // too, the refusal reaches the caller.
    try {
        answers = client_.Find(*request(level, query));
    } catch (const DicomRefusal&) {
        // The standard allows no wildcard in a UID, and an empty key means the same.
        if (std::exchange(universal_, {}).isEmpty())
            throw;
        answers = client_.Find(*request(level, query));
    }
    // The check also repairs, as `agrees` writes missing identifiers into the answers that it
    // keeps. An image without a SOP instance UID cannot be fetched or told apart, so it goes.
    std::erase_if(answers, [&](const DicomDataSetPtr& answer) {
        const QString uid = answer->GetText(tags::SOPInstanceUID);
        if (level == Level::Image &&
            (uid.isEmpty() || (!query.sopInstanceUid.isEmpty() && uid != query.sopInstanceUid)))
            return true;
        return !agrees(*answer, tags::PatientID, patientId) ||
               (level >= Level::Study && !agrees(*answer, tags::StudyInstanceUID, query.studyUid)) ||
               (level >= Level::Series && !agrees(*answer, tags::SeriesInstanceUID, query.seriesUid));
    });
    return answers;
}

ServerWalker::Answers ServerWalker::findSeries(const ServerQuery& query)
{
    // One series request covers everything in wildcard mode, unless a key concerns studies; then
    // the studies are searched first, at their own level.
    const bool asksAboutStudies = std::ranges::any_of(
        query.keys, [](const SearchItem& key) { return levelOf(key.tag) == Level::Study; });
    if (server_.getAllObjectsAtOnce == Batching::Wildcard && !asksAboutStudies)
        return find(Level::Series, query);

    QHash<QString, DicomDataSetPtr> studies;
    QStringList uids;
    // A study reported twice is entered once. `uids` keeps the server's order, which the hash
    // would lose.
    for (const auto& study : find(Level::Study, query))
        if (const QString uid = study->GetText(tags::StudyInstanceUID);
            !uid.isEmpty() && !studies.contains(uid)) {
            studies.insert(uid, study);
            uids.append(uid);
        }

    Answers all;
    // With UID lists, 2000 studies take three requests, starting at 0, 900 and 1800; otherwise
    // each study has its own.
    const qsizetype step = server_.getAllObjectsAtOnce == Batching::UidLists ? kUidsPerRequest : 1;
    for (qsizetype first = 0; first < uids.size(); first += step) {
        // A single study can lend its patient id to the request. A list may span several patients,
        // so there the query keeps its own.
        ServerQuery narrowed = step == 1 ? below(*studies[uids[first]], query) : query;
        narrowed.studyUid = uids.mid(first, step).join('\\');
        for (const auto& series : find(Level::Series, narrowed)) {
            // The study is looked up by the UID in the series, since a list request mixes series
            // of several studies. A series without that UID stays unfilled.
            if (const auto study = studies.value(series->GetText(tags::StudyInstanceUID)))
                fillFrom(*series, *study);
            all.push_back(series);
        }
    }
    return all;
}

ServerWalker::Answers ServerWalker::findImages(const ServerQuery& query)
{
    Answers images;
    // At image level one request does it all; at study level the walk goes through the series. Any
    // other query level leaves the result empty.
    if (server_.querylevel == QueryLevel::Image) {
        images = find(Level::Image, query);
    } else if (server_.querylevel == QueryLevel::Study) {
        for (const auto& series : findSeries(query)) {
            if (query.enterSeries && !query.enterSeries(*series))
                continue;
            for (const auto& image : find(Level::Image, below(*series, query))) {
                fillFrom(*image, *series);
                images.push_back(image);
            }
        }
    }
    QSet<QString> seen;
    std::erase_if(images, [&](const DicomDataSetPtr& image) {
        const qsizetype before = seen.size();
        // An image whose patient id and UID are both in the set already does not make it grow, and
        // is dropped. The same UID under another patient id stays.
        seen.insert(image->GetText(tags::PatientID) + '\\' + image->GetText(tags::SOPInstanceUID));
        return seen.size() == before;
    });
    return query.withHidden ? images : withoutHidden(std::move(images));
}

ServerWalker::Answers ServerWalker::withoutHidden(Answers answers) const
{
    // A server need not return a class that it does not index; the object itself tells it.
    std::erase_if(answers, [&](const DicomDataSetPtr& answer) {
        const QString sopClass = answer->GetText(tags::SOPClassUID);
        return !sopClass.isEmpty() && server_.IsSopClassHidden(sopClass);
    });
    return answers;
}

// Fills the keys in place and leaves alone those that have both UIDs. An object that is not found
// keeps its gaps and is still moved by patient and SOP instance UID.
void ServerWalker::completeHierarchy(std::vector<DicomObjectKey>& keys)
{
    for (DicomObjectKey& key : keys) {
        if (isSingleValue(key.studyUid) && isSingleValue(key.seriesUid))
            continue;
        try {
            // Hidden classes are included, because an object that was explicitly wanted must be
            // found whatever its class. A known study UID narrows the search.
            const Answers found =
                findImages({.patientId = key.patientId,
                            .sopInstanceUid = key.sopInstanceUid,
                            .studyUid = isSingleValue(key.studyUid) ? key.studyUid : QString(),
                            .withHidden = true});
            if (!found.empty()) {
                key.studyUid = found.front()->GetText(tags::StudyInstanceUID);
                key.seriesUid = found.front()->GetText(tags::SeriesInstanceUID);
            }
        } catch (const DicomRefusal&) {
            // A server that cannot be asked this way is asked to move the object as it is.
        }
    }
}

QHash<QString, DicomDataSetPtr> ServerWalker::move(const std::vector<DicomObjectKey>& wanted)
{
    // Keys without one definite patient and object are left out, so they are simply absent from
    // the result.
    std::vector<DicomObjectKey> keys;
    std::ranges::copy_if(wanted, std::back_inserter(keys), [](const DicomObjectKey& key) {
        return isSingleValue(key.patientId) && isSingleValue(key.sopInstanceUid);
    });
    if (keys.empty())
        return {};
    // A hierarchical server must be told the one study and series of each object; only one that agreed
    // to relational retrieval may be asked for objects of several, or of unknown, series at once.
    const bool oneSeries = std::ranges::all_of(keys, [&](const DicomObjectKey& key) {
        return isSingleValue(key.studyUid) && isSingleValue(key.seriesUid) &&
               key.seriesUid == keys.front().seriesUid;
    });
    const bool hierarchical = !oneSeries && !client_.RetrievesRelationally();
    if (hierarchical)
        completeHierarchy(keys);

    std::map<QStringList, std::vector<DicomObjectKey>> batches;
    qsizetype count = 0;
    // `count` runs over all keys, not per series: 2000 objects of one series get the numbers 0, 1
    // and 2, that is 900, 900 and 200 objects. Patients never share a batch, and in the
    // hierarchical case neither do studies or series.
    for (const DicomObjectKey& key : keys)
        batches[{key.patientId.trimmed(), hierarchical ? key.studyUid : QString(),
                 hierarchical ? key.seriesUid : QString(), QString::number(count++ / kUidsPerRequest)}]
            .push_back(key);

    QHash<QString, DicomDataSetPtr> arrived;
    for (const auto& [batch, keys] : batches) {
        QStringList uids;
        for (const DicomObjectKey& key : keys)
            uids.append(key.sopInstanceUid);
        DicomDataSet request;
        request.SetText(tags::QueryRetrieveLevel, "IMAGE");
        request.SetText(tags::PatientID, batch.first());
        // Study and series are named only if the whole batch agrees on them; otherwise they go out
        // empty, which the relational case permits.
        request.SetText(tags::StudyInstanceUID, sharedValue(keys, &DicomObjectKey::studyUid));
        request.SetText(tags::SeriesInstanceUID, sharedValue(keys, &DicomObjectKey::seriesUid));
        request.SetText(tags::SOPInstanceUID, uids.join('\\'));
        const auto samePatient = [&](const DicomDataSet& object) {
            return isSamePatient(object.GetText(tags::PatientID), batch.first());
        };
        for (const auto& object : client_.Move(request, server_.localport, samePatient))
            arrived.insert(DicomObjectKey::of(*object).sopInstanceUid, object);
    }
    return arrived;
}

QString ServerWalker::QueryPatientName(const QString& patientId)
{
    // An unknown patient is remembered as an empty name and not asked for again. If `find` throws,
    // nothing is stored and the next call tries once more.
    if (!names_.contains(patientId)) {
        const Answers patients = find(Level::Patient, {patientId});
        names_.insert(patientId, patients.empty() ? QString() : patients.front()->GetText(tags::PatientName));
    }
    return names_.value(patientId);
}

} // namespace orvand
