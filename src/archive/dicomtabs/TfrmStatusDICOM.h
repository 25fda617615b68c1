#pragma once
// The window that is shown while a DICOM tab is being fetched. Only "Avbryt" closes it.

#include <QDialog>

namespace orvand {

class TfrmStatusDICOM : public QDialog {
public:
    /// Emits rejected() when the user cancels.
    TfrmStatusDICOM(const QString& imageType, QWidget* parent);

    /// Escape and the window's close button do nothing.
    void reject() override {}
};

} // namespace orvand
