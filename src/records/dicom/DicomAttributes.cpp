/*
 * Fills a DICOM object's attributes from the patient, the study's numbering, the time of the
 * picture, its companion file and the site's table of defaults, and derives a copy under other
 * identifiers. The patient, date, numbering and companion writers set their tags whatever the
 * object holds, while the clinic and the defaults fill only tags without a value. The order of
 * calls therefore matters: a default gives way to what was written before it. DicomStudy carries
 * UIDs and counters from one object to the next, and its writeTo reads the counters without
 * advancing them.
 */
#include "records/dicom/DicomAttributes.h"

#include "core/context/ModuleContext.h"
#include "core/lookups/PickLists.h"
#include "core/patients/PersonalNumber.h"
#include "core/util/Formats.h"
#include "imaging/files/SideFiles.h"
#include "platform/Rounding.h"
#include "platform/database/Connection.h"
#include "platform/ini/IniFile.h"
#include "platform/session/Workstation.h"
#include "records/dicom/DicomUid.h"
#include "records/dicom/ObjectCompletion.h"

namespace orvand {
namespace {

// An invalid date gives an empty text. 5 March 2024 gives 20240305.
QString dateText(QDate date)
{
    return date.toString("yyyyMMdd");
}

// Whole seconds only: five past nine and seven seconds gives 090507.
QString timeText(QTime time)
{
    return time.toString("HHmmss");
}

QString newUid(const ModuleContext& context, const Patient& patient)
{
    return GenerateDicomUID(context.CurrentSiteIDType, patient.personalNumber, patient.birthDate);
}

void setIfEmpty(DicomDataSet& object, DicomTag tag, const QString& value)
{
    if (!object.HasValue(tag))
        object.SetText(tag, value);
}

} // namespace

DicomStudy DicomStudy::begin(const ModuleContext& context, const Patient& patient)
{
    // The members left out keep their initial values: series 1, instance 1 and no last modality.
    return {patient.number, newUid(context, patient), newUid(context, patient)};
}

void DicomStudy::useModality(const ModuleContext& context, const Patient& patient, const QString& modality)
{
    // The first modality after begin or renew is no change, since lastModality is still empty. CT,
    // CT, MR gives the series numbers 1, 1, 2.
    if (!lastModality.isEmpty() && modality != lastModality) {
        renew(context, patient);
        ++seriesNumber;
    }
    // Must come after renew, which clears it.
    lastModality = modality;
}

void DicomStudy::renew(const ModuleContext& context, const Patient& patient)
{
    if (context.startup.regenerateStudyUid)
        studyUid = newUid(context, patient);
    if (context.startup.regenerateSeriesUid)
        seriesUid = newUid(context, patient);
    // The series number is left as it is, so that useModality can count on from it.
    instanceNumber = 1;
    lastModality.clear();
}

void DicomStudy::writeTo(DicomDataSet& object) const
{
    object.SetText(tags::StudyInstanceUID, studyUid);
    object.SetText(tags::SeriesInstanceUID, seriesUid);
    object.SetText(tags::SeriesNumber, QString::number(seriesNumber));
    object.SetText(tags::InstanceNumber, QString::number(instanceNumber));
}

void writePatient(DicomDataSet& object, const Patient& patient)
{
    // The caret parts family name from given name, as in Berg^Anna, and stays when either is
    // empty.
    object.SetText(tags::PatientName, patient.lastName.trimmed() + '^' + patient.firstName.trimmed());
    object.SetText(tags::PatientID, patient.personalNumber.trimmed());
    object.SetText(tags::PatientBirthDate, dateText(patient.birthDate));
    // Anything other than exactly M or K, an empty text included, becomes O.
    object.SetText(tags::PatientSex, patient.sex == "M" ? "M" : patient.sex == "K" ? "F" : "O");
}

void writeDates(DicomDataSet& object, const QDateTime& taken)
{
    // Study and series are dated today, when the object is made; the content and acquisition tags
    // below carry the time of the picture.
    for (const DicomTag tag : {tags::StudyDate, tags::SeriesDate})
        object.SetText(tag, dateText(QDate::currentDate()));
    for (const DicomTag tag : {tags::ContentDate, tags::AcquisitionDate})
        object.SetText(tag, dateText(taken.date()));
    for (const DicomTag tag : {tags::ContentTime, tags::AcquisitionTime})
        object.SetText(tag, timeText(taken.time()));
    object.SetText(tags::AcquisitionDateTime, dateText(taken.date()) + timeText(taken.time()));
}

void writeClinic(DicomDataSet& object, const ModuleContext& context)
{
    const QString clinic = context.user.CurrentKlinikname.trimmed();
    setIfEmpty(object, tags::ReferringPhysicianName, "Rem klinik");
    setIfEmpty(object, tags::InstitutionName, clinic.isEmpty() ? "Klinik" : clinic);
}

bool writeCompanion(DicomDataSet& object, const QString& source)
{
    // Without a companion file the object is left untouched.
    const auto path = SideFiles::find(source, SideFile::Companion);
    if (!path)
        return false;
    const IniFile file = IniFile::load(*path);
    const auto text = [&](const char* key) { return file.value("ImageInformation", key); };
    const auto whole = [&](const char* key) {
        // A value that can't be read as a number is written as 0, and halves go to the even
        // neighbour: 2.5 gives 2, 3.5 gives 4.
        return QString::number(roundHalfEven(parseDecimal(text(key)).value_or(0)));
    };
    object.SetText(tags::ExposureTime, whole("mS"));
    object.SetText(tags::KVP, whole("kV"));
    object.SetText(tags::XRayTubeCurrentInmA, whole("mA"));
    object.SetText(tags::SoftwareVersions,
                   "HW: " + text("VersionHardware") + ", DRV: " + text("VersionDriver"));
    object.SetText(tags::Manufacturer, text("ManuFacturer"));
    object.SetText(tags::StationName, text("StationName"));
    object.SetText(tags::ManufacturerModelName, text("ScannerLabel"));
    // Any text but 0 calls for a grey object, an empty one too.
    return text("GreyScale").trimmed() != "0";
}

QString dicomDefaultValue(const QString& defValue, const ModuleContext& context, const Patient& patient)
{
    // The pick list's number stands between the brace and the first colon: {12:Region} gives 12.
    // Text there that is no number gives 0.
    if (defValue.contains('{'))
        return GetDropDownDefault(context.ownConnection, defValue.section('{', 1).section(':', 0, 0).toInt());

    const auto age = [&] {
        return QString::number(
            GetPatAge(patient.personalNumber, patient.birthDate, PersonalNumberRules::load()));
    };
    // The values are functions, so that only the marker that is found has its value worked out;
    // the age, for one, needs the personal number rules loaded.
    const std::pair<const char*, std::function<QString()>> markers[] = {
        {"%CURRENTDATE%", [] { return dateText(QDate::currentDate()); }},
        {"%CURRENTTIME%", [] { return timeText(QTime::currentTime()); }},
        {"%PATIENTADRESS%", [&] { return patient.row.text("ADRESS"); }},
        {"%PATIENTORT%", [&] { return patient.row.text("ORT"); }},
        {"%PATIENTALDER%", age},
        {"%KLINIK%", [&] { return context.user.CurrentKlinikname; }},
        {"%DATORNAMN%", [] { return GetClientComputerName(); }}};
    // The first marker in the table's order that occurs anywhere in the default replaces the whole
    // of it: "Age %PATIENTALDER% years" gives the bare age.
    for (const auto& [marker, value] : markers)
        if (defValue.contains(marker, Qt::CaseInsensitive))
            return value();
    return defValue;
}

void writeDefaults(DicomDataSet& object, const QString& modality, const ModuleContext& context,
                   const Patient& patient)
{
    // Rows without a modality apply to all of them. As setIfEmpty skips a tag that has a value,
    // the row with the lowest LOPNR wins where several give a value for one tag.
    const Rows defaults = context.ownConnection.rows(
        "SELECT GROUPID, ITEMID, DEFVALUE FROM DICOMTAGS WHERE STANDARDTAG = 'T' AND (MODALITY IS NULL OR "
        "MODALITY IN (SELECT LOPNR FROM DICOMMODALITIES M WHERE M.MODALITY = :modality)) ORDER BY LOPNR",
        {{"modality", modality}});
    for (const Row& row : defaults)
        setIfEmpty(object, {quint16(row.integer("GROUPID")), quint16(row.integer("ITEMID"))},
                   dicomDefaultValue(row.text("DEFVALUE"), context, patient));
}

DicomDataSetPtr originalCopyOf(const DicomDataSet& object, const QImage& picture)
{
    // Works on a clone, so the given object keeps its identifiers and pixels.
    const auto copy = object.clone();
    for (const DicomTag tag : {tags::SOPInstanceUID, tags::StudyInstanceUID, tags::SeriesInstanceUID})
        copy->SetText(tag, originalCopyUid(object.GetText(tag)));
    // The first character gives way to an X: 19121212 becomes X9121212, and an empty id becomes X
    // alone.
    copy->SetText(tags::PatientID, 'X' + object.GetText(tags::PatientID).mid(1));
    if (!picture.isNull()) {
        copy->setPixels(picture, false);
        // Run only after the pixels are replaced; a plain copy keeps the attributes it was cloned
        // with.
        completeForClass(*copy);
    }
    return copy;
}

} // namespace orvand
