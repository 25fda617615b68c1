/*
 * Turns the criteria into DICOM search items, fetches the matching records and makes report hits
 * of them. The patient ids of all records are gathered first, so that one owner lookup serves the
 * whole result. Each record is then either put aside as locked or made into a hit, after which
 * analysis markers are added and placeholders for the locked ones may follow.
 */
#include "output/reports/DicomSearch.h"

#include "core/db/Catalogue.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "output/reports/DicomOwners.h"
#include "output/reports/ReportLock.h"
#include "platform/dicom/DicomDictionary.h"
#include "records/dicom/DicomImageData.h"
#include "records/manager/TDicomImageManager.h"

namespace orvand {
namespace {

// Gives the DICOM form of a date range, such as 20240101-20240131.
QString rangeText(const DateRange& range)
{
    return range.from.toString("yyyyMMdd") + '-' + range.to.toString("yyyyMMdd");
}

DicomTag dateTagOf(const DicomCriteria& criteria)
{
    // An unknown or empty keyword falls back to the acquisition date, both in the search and in
    // the text of the hits.
    return DicomDictionary::TagOfKeyword(criteria.dateKeyword).value_or(tags::AcquisitionDate);
}

SearchItems searchListOf(const DicomCriteria& criteria)
{
    SearchItems items;
    const auto add = [&](bool wanted, DicomTag tag, const QString& value = {}) {
        if (wanted)
            items.push_back({tag, value});
    };
    // The optional criteria are tested with if rather than passed to add, whose arguments are
    // evaluated even when the item is not wanted; that would dereference an empty optional.
    if (criteria.taken)
        items.push_back({dateTagOf(criteria), rangeText(*criteria.taken)});
    if (criteria.born)
        items.push_back({tags::PatientBirthDate, rangeText(*criteria.born)});
    if (criteria.patientId)
        items.push_back({tags::PatientID, *criteria.patientId});
    add(!criteria.sopInstanceUid.isEmpty(), tags::SOPInstanceUID, criteria.sopInstanceUid);
    add(!criteria.sex.isEmpty(), tags::PatientSex, criteria.sex);
    // The backslash separates values in DICOM, so CT and MR are sent as one item, CT\MR.
    add(!criteria.modalities.isEmpty(), tags::Modality, criteria.modalities.join('\\'));
    // Asks for the comments without a value; the categories themselves are given by whereListOf.
    add(!criteria.categories.isEmpty(), tags::ImageComments);
    add(criteria.withIcons, tags::IconImageSequence);
    return items;
}

SearchItems whereListOf(const DicomCriteria& criteria)
{
    SearchItems items;
    // Each category gets an item of its own on the same tag, because all of them must hold, while
    // the modalities share one item.
    for (const QString& category : criteria.categories)
        items.push_back({tags::ImageComments, category});
    return items;
}

/// A UID counts too: it may be made from the date of birth, and a folder matches any part of it.
bool asksAboutPerson(const DicomCriteria& criteria)
{
    // An untouched birth range or an empty patient id singles nobody out and does not count as a
    // question about a person.
    return (criteria.born && !criteria.born->coversEverybody()) ||
           !criteria.patientId.value_or("").isEmpty() || !criteria.sex.isEmpty() ||
           !criteria.sopInstanceUid.isEmpty();
}

ReportHit hitOf(const DicomRecord& record, const QList<int>& owners, const DicomCriteria& criteria)
{
    ReportHit hit{dicomThumbnail(record, criteria.dateKeyword)};
    // The number is set only when exactly one patient has the id. With none or several it stays 0,
    // so that the object is not tied to the wrong patient.
    hit.thumbnail.PatientNr = owners.size() == 1 ? owners.first() : 0;
    const QString uid = record->text(tags::SOPInstanceUID);
    QStringList fields{record->text(dateTagOf(criteria))};
    if (criteria.showsPersonalData) {
        const QStringList person{record->text(tags::PatientName), record->text(tags::PatientID)};
        hit.thumbnail.Patientinfo = person.join('\r');
        fields += person;
    } else if (hit.thumbnail.caption == record->GetLocation()) {
        // An object without a date is labelled with its path, which often names the patient.
        hit.thumbnail.caption = uid;
    }
    hit.line = (fields << uid).join(" - ");
    return hit;
}

void markAnalyses(Connection& db, ReportHits& hits)
{
    // Without both tables the hits stay as they are, unmarked.
    if (!checkIfTableExists(db, "PATANALYSER") || !checkIfTableExists(db, "ANALYSER"))
        return;
    QSet<int> patients;
    for (const ReportHit& hit : hits)
        patients << hit.thumbnail.PatientNr;
    QHash<std::pair<int, QString>, Marker> newest;
    // Rows come oldest first and each overwrites the one before, so the latest analysis decides
    // the marker: a prognosis from 2020 followed by another kind in 2023 gives Analysed. Undated
    // rows come first and yield to any dated one.
    for (const Row& row : db.rows(R"(
            SELECT D.PATIENTNR, D.SOPINSTANCEUID, P.ISPROGNOS
              FROM DICOMBILDER D
              JOIN PATANALYSER P ON P.PATIENTNR = D.PATIENTNR AND P.BILDNR = D.LOPNR
              JOIN ANALYSER A ON A.LOPNR = P.ANALYS
             WHERE D.PATIENTNR = ANY(:patients)
             ORDER BY P.DATUM NULLS FIRST)",
                                  {{"patients", patients.values()}}))
        newest[{row.integer("PATIENTNR"), row.text("SOPINSTANCEUID")}] =
            row.text("ISPROGNOS") == "B" ? Marker::Prognosis : Marker::Analysed;

    for (ReportHit& hit : hits) {
        Thumbnail& item = hit.thumbnail;
        // The key needs the patient number as well as the UID, so a hit whose owner is unclear
        // does not borrow the marker of a patient who has the same object.
        item.marker = newest.value({item.PatientNr, item.sopInstanceUid()}, Marker::None);
        if (item.marker != Marker::None)
            hit.line.prepend("A - ");
    }
}

} // namespace

ReportHits searchDicom(TDicomImageManager& manager, const DicomCriteria& criteria)
{
    const ProgressScope searching(TranslateText("Söker DICOM-bilder"),
                                  TranslateText("Söker efter DICOM-bilder, vänta..."));
    const DicomRecords records =
        manager.GetAllDicomDataSets(searchListOf(criteria), whereListOf(criteria), criteria.withIcons);

    const ProgressScope creating(TranslateText("Skapar bildobjekt"),
                                 TranslateText("Skapar bildobjekt, vänta..."));
    Connection& db = manager.context().hostConnection;
    QSet<QString> ids;
    for (const DicomRecord& record : records)
        ids << record->text(tags::PatientID);
    const DicomOwners owners(db, lockPolicyOf(manager.context()), ids);

    ReportHits hits;
    std::vector<int> locked;
    for (const DicomRecord& record : records) {
        const QString id = record->text(tags::PatientID);
        // The lock is tested before a hit is made, so nothing from a locked patient's record
        // reaches the list. 0 means that no locked patient matches.
        if (const int patient = owners.lockedPatientWith(id))
            locked.push_back(patient);
        else
            hits.push_back(hitOf(record, owners.patientsWith(id), criteria));
    }
    // Done before the placeholders are appended, so these are neither looked up nor marked.
    if (criteria.marksAnalyses)
        guarded(
            "Det uppstod ett fel vid hämtning av data!", [&] { markAnalyses(db, hits); }, ShowMessageText);

    // When the search asks about a person, a placeholder would reveal that a locked patient fits
    // the answer, so none is shown. Otherwise there is one for each object: three objects of
    // patient 17 give three placeholders, sorted by patient number.
    if (!asksAboutPerson(criteria)) {
        std::ranges::sort(locked);
        for (const int patient : locked)
            hits.push_back(ReportHit::ofLockedPatient(patient, ThumbnailKind::File));
    }
    return hits;
}

} // namespace orvand
