#pragma once
// Edits one picture series: its name, its file format and where DICOM pictures are stored.

#include "admin/register/RowDialog.h"

namespace orvand {

class TfrmBildserier : public RowDialog {
public:
    /// The BILDFORMAT of a series of DICOM objects.
    static constexpr int dicomFormat = 5;

    TfrmBildserier(RegisterSession& session, std::optional<Row> row, QWidget* parent);
};

} // namespace orvand
