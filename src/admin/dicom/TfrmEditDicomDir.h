#pragma once
// Edits one DICOM folder.

#include "admin/dicom/DicomSourceDialog.h"

namespace orvand {

class TfrmEditDicomDir : public DicomSourceDialog {
public:
    TfrmEditDicomDir(RegisterSession& session, std::optional<Row> row, QWidget* parent);
};

} // namespace orvand
