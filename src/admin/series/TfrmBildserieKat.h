#pragma once
// Edits one step of a picture series: its categories, post-processing, tab and DICOM properties.

#include "admin/register/RowDialog.h"

namespace orvand {

class CategoryList;

class TfrmBildserieKat : public RowDialog {
public:
    /// `series` is the row of BILDSERIER that the step belongs to.
    TfrmBildserieKat(RegisterSession& session, const Row& series, std::optional<Row> row, QWidget* parent);

private:
    void addCategories();
    void addTab();
    void addDicomProperties();
    void storeDetails(int key) override;

    CategoryList* further_;
    /// The further categories that the step had when the dialog read it.
    QList<int> loadedFurther_;
};

} // namespace orvand
