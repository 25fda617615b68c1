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

    QImage bitmap_;
    /// Only a picture that the user chose is written, so that one stored meanwhile elsewhere stays.
    bool chosen_ = false;
    QLabel* preview_;
};

} // namespace orvand
