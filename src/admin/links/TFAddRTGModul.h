#pragma once
// Edits one X-ray capture program: its name and file, and the unit's default resolution and zoom.

#include "acquisition/xray/XrayModules.h"

#include <QDialog>

class QLineEdit;

namespace orvand {

class TFAddRTGModul : public QDialog {
public:
    TFAddRTGModul(const XrayModule& module, QWidget* parent);

    XrayModule module() const;
    /// Stores the resolution and zoom under the name that the module has now.
    void saveDefaults() const;
    void accept() override;

private:
    QLineEdit* path_;
    QLineEdit* name_;
    QLineEdit* dpi_;
    QLineEdit* zoom_;
};

} // namespace orvand
