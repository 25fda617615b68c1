#pragma once
// What the classes of the objects that the module makes require beyond pixels, patient and study.
// Only what the module itself writes comes here; an object from elsewhere passes on as it came.

#include "annotations/calibration/Calibration.h"
#include "platform/dicom/DicomDataSet.h"

namespace orvand {

/// For the classes whose pictures may only be grey.
bool takesOnlyGrey(const QString& sopClassUid);

/// False for the classes that cannot hold a picture made here: those of overlays, curves, tables,
/// waveforms and presentation states, and those withdrawn.
bool holdsPictures(const QString& sopClassUid);
/// What the user is told, translated, when a picture is to go under such a class.
inline constexpr char kNoPictureClass[] =
    "Den valda SOPClassen kan inte innehålla en bild!\r\rVälj en annan SOPClass och försök igen!";

/// The class that presents what `sopClassUid` holds for processing; any other class is its own.
QString presentationClassOf(const QString& sopClassUid);

/// Gives `object` what its class requires and it lacks, with the values that stand for "unknown"
/// or for a derived picture, and takes away what an earlier class gave it that this one does not allow.
/// Values that it has stay, but for those that the class fixes (the modality, the X-ray's intent, the
/// enumerated values of the X-ray classes) and the series' side, which goes once the image tells it. A
/// colour picture under a class that takes only grey becomes grey. `calibration` gives the detector's
/// spacing to an X-ray that has none.
void completeForClass(DicomDataSet& object, const std::optional<Calibration>& calibration = {});

} // namespace orvand
