#pragma once
// The attributes that a new DICOM object gets from its patient, its study, its companion file and
// the site's defaults.

#include "core/patients/Patient.h"
#include "platform/dicom/DicomDataSet.h"

namespace orvand {

struct ModuleContext;

/// The numbering of the open patient's new objects.
struct DicomStudy {
    int patientNr = 0;
    QString studyUid{};
    QString seriesUid{};
    int seriesNumber = 1;
    int instanceNumber = 1;
    QString lastModality{};

    static DicomStudy begin(const ModuleContext& context, const Patient& patient);
    /// Another modality than the last begins a new series.
    void useModality(const ModuleContext& context, const Patient& patient, const QString& modality);
    /// New UIDs as far as the site wants them, and numbers from 1.
    void renew(const ModuleContext& context, const Patient& patient);
    void writeTo(DicomDataSet& object) const;
};

/// Name, id, birth date and sex.
void writePatient(DicomDataSet& object, const Patient& patient);

/// The dates and times of an object that is made today from a picture taken at `taken`.
void writeDates(DicomDataSet& object, const QDateTime& taken);

/// The referring physician and the institution, where they have no value.
void writeClinic(DicomDataSet& object, const ModuleContext& context);

/// The acquisition data beside `source`, if there is any. True when it calls for a grey object.
bool writeCompanion(DicomDataSet& object, const QString& source);

/// A DICOMTAGS default with its pick list or its marker resolved.
QString dicomDefaultValue(const QString& defValue, const ModuleContext& context, const Patient& patient);

/// The site's defaults for the modality, where the object has no value.
void writeDefaults(DicomDataSet& object, const QString& modality, const ModuleContext& context,
                   const Patient& patient);

/// A copy under identifiers of its own, which keep it out of the patient's tabs. `picture`, when
/// there is one, replaces its pixels.
DicomDataSetPtr originalCopyOf(const DicomDataSet& object, const QImage& picture);

} // namespace orvand
