#pragma once
// Edits one DICOM modality.

#include "admin/register/RowDialog.h"

namespace orvand {

class TfrmEditModality : public RowDialog {
public:
    TfrmEditModality(RegisterSession& session, std::optional<Row> row, QWidget* parent);
};

} // namespace orvand
