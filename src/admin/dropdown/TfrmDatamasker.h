#pragma once
// Shows examples of input masks.

#include <QDialog>

namespace orvand {

class TfrmDatamasker : public QDialog {
public:
    explicit TfrmDatamasker(QWidget* parent);
};

} // namespace orvand
