#pragma once
// Edits one of the DICOM attributes that the site works with.

#include "admin/register/RowDialog.h"

namespace orvand {

class TfrmEditTAG : public RowDialog {
public:
    TfrmEditTAG(RegisterSession& session, std::optional<Row> row, QWidget* parent);

private:
    QLineEdit* addHexadecimal(const QString& label, const QString& column);
    void addTabFilters();
    void pickAttribute();
    void pickDropDownGroup();

    QLineEdit* name_ = nullptr;
    QLineEdit* group_ = nullptr;
    QLineEdit* element_ = nullptr;
    QComboBox* dataType_ = nullptr;
    QComboBox* defaultValue_ = nullptr;
};

} // namespace orvand
