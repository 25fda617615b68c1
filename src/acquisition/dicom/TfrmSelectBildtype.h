#pragma once
// Asks whether a new picture is to be a DICOM object or an ordinary picture.

#include "acquisition/intake/IntakeRoutes.h"

#include <QDialog>

class QCheckBox;

namespace orvand {

class TfrmSelectBildtype : public QDialog {
public:
    TfrmSelectBildtype(const QString& path, QWidget* parent);

    /// Closing the window counts as an ordinary picture.
    static PictureTypeAnswer ask(const QString& path, QWidget* parent);

private:
    QCheckBox* sameForAll_;
};

} // namespace orvand
