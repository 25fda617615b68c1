#pragma once
// Edits one of the main window's buttons that start another program.

#include "admin/register/RowDialog.h"

namespace orvand {

class TFrmToolButton : public RowDialog {
public:
    TFrmToolButton(RegisterSession& session, std::optional<Row> row, QWidget* parent);

private:
    int drawKey() override;
};

} // namespace orvand
