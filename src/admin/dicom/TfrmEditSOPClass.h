#pragma once
// Edits one SOP class.

#include "admin/register/RowDialog.h"

namespace orvand {

class TfrmEditSOPClass : public RowDialog {
public:
    TfrmEditSOPClass(RegisterSession& session, std::optional<Row> row, QWidget* parent);
};

} // namespace orvand
