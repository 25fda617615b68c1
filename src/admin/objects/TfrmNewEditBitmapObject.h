#pragma once
// Edits one stamp of the site's library: its picture and its texts.

#include "admin/register/RowDialog.h"

class QLabel;

namespace orvand {

class TfrmNewEditBitmapObject : public RowDialog {
public:
    TfrmNewEditBitmapObject(RegisterSession& session, std::optional<Row> row, QWidget* parent);

private:
    void loadBitmap();
    void setBitmap(const QImage& bitmap);
    void storeDetails(int key) override;

    QImage bitmap_;
    QLabel* preview_;
};

} // namespace orvand
