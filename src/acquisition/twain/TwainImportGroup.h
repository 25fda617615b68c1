#pragma once
// The import window's group for scanners: into the TWAIN folder, which is then shown, or straight to
// the patient.

#include <QGroupBox>

class QComboBox;

namespace orvand {

class TImportFile;
class TwainCapture;

class TwainImportGroup : public QGroupBox {
public:
    TwainImportGroup(TwainCapture& capture, TImportFile& window);

private:
    void scan(bool toPatient);

    TwainCapture& capture_;
    TImportFile& window_;
    QComboBox* SourceList_;
};

} // namespace orvand
