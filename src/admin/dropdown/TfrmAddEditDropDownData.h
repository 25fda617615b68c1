#pragma once
// Edits one group of drop-down values: its name, data type, input mask and list style.

#include "admin/register/RowDialog.h"

namespace orvand {

class TfrmAddEditDropDownData : public RowDialog {
public:
    TfrmAddEditDropDownData(RegisterSession& session, std::optional<Row> row, QWidget* parent);
};

} // namespace orvand
