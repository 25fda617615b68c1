#pragma once
// What the dialogs for a DICOM server and a DICOM folder have in common. The source's own
// properties go on the left, and how pictures are stored in it on the right.

#include "admin/register/RowDialog.h"

namespace orvand {

class DicomSourceDialog : public RowDialog {
protected:
    DicomSourceDialog(RegisterSession& session, const QString& table, std::optional<Row> row,
                      QWidget* parent);

    /// Adds a column beside the earlier ones.
    QBoxLayout* addColumn();
    void addColorField();
    RadioGroup* patientIdField();
    /// The size limits, which apply only while `store` is ticked, and the transfer syntaxes.
    void addStorageColumn(QCheckBox* store);

private:
    void addSizeLimit(QBoxLayout* where, const QString& caption, const QString& column, QCheckBox* store);
    void addTransferSyntax(QBoxLayout* where, const QString& caption, const QString& prefix,
                           const QString& conversionColumn);
    int drawKey() override;

    QBoxLayout* columns_;
};

} // namespace orvand
