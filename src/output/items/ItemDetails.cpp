/*
 * Answers questions about a list of output items from their own fields, DICOM attributes and
 * database rows. One path decides whose pictures they are, going by the register number and
 * falling back on the DICOM attributes. Another reads how a stored picture was filed, and the last
 * cuts a list to what can be shown.
 */
#include "output/items/ItemDetails.h"

#include "output/OutputCommands.h"
#include "records/dicom/DicomImageData.h"

#include <algorithm>

namespace orvand {
namespace {

QString dicomPatientId(const OutputItem& item)
{
    return item.isDicom() ? item.record->text(tags::PatientID) : QString();
}

Patient patientOf(const DicomImageData& record)
{
    const QString name = record.text(tags::PatientName);
    Patient patient;
    patient.lastName = name.section('^', 0, 0);
    patient.firstName = name.section('^', 1, 1);
    patient.personalNumber = record.text(tags::PatientID);
    patient.birthDate = QDate::fromString(record.text(tags::PatientBirthDate), "yyyyMMdd");
    return patient;
}

} // namespace

std::optional<Patient> commonPatient(Connection& db, const OutputItems& items)
{
    if (items.empty())
        return {};
    const OutputItem& first = items.front();
    // DICOM IDs matter only without a register number. Files have an empty ID, so unregistered
    // files match each other here and are turned away by the empty check further down.
    const auto isSamePatient = [&](const OutputItem& item) {
        return item.patient == first.patient &&
               (first.patient > 0 || dicomPatientId(item) == dicomPatientId(first));
    };
    if (!std::ranges::all_of(items, isSamePatient))
        return {};
    if (first.patient > 0)
        return loadPatient(db, first.patient);
    if (dicomPatientId(first).isEmpty())
        return {};
    // A non-empty ID can only come from a DICOM item, so `record` is set here.
    return patientOf(*first.record);
}

Filed howFiled(Connection& db, const OutputItem& item)
{
    Filed filed;
    if (item.number <= 0)
        return filed;
    for (const Row& row : db.rows("SELECT B.DATUM, B.ANTECKNING, K.KATEGORI FROM PATBILDER B "
                                  "LEFT JOIN PATBILDKATEGORI K ON K.KATNR = B.KATEGORI "
                                  "WHERE B.PATIENTNR = :patient AND B.LOPNR = :number ORDER BY B.KATEGORI",
                                  {{"patient", item.patient}, {"number", item.number}})) {
        // Rows add up categories, while date and note are overwritten, so the last row's values
        // stay.
        filed.date = row.date("DATUM");
        filed.note = row.text("ANTECKNING");
        if (!row.isNull("KATEGORI"))
            filed.categories << row.text("KATEGORI");
    }
    return filed;
}

OutputItems firstShown(OutputItems items)
{
    items.resize(std::min(items.size(), kMostPicturesShown));
    return items;
}

} // namespace orvand
