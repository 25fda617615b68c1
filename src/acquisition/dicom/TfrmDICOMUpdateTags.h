#pragma once
// Asks whether a loaded DICOM file is to get the open patient's personal data.

#include <QDialog>

namespace orvand {

class DicomDataSet;
struct Patient;

class TfrmDICOMUpdateTags : public QDialog {
public:
    TfrmDICOMUpdateTags(const Patient& patient, const DicomDataSet& object, QWidget* parent);

    /// Asks, unless the user has chosen to update without being asked.
    static bool wantsUpdate(const Patient& patient, const DicomDataSet& object, QWidget* parent);
};

} // namespace orvand
