#pragma once
// Shows the picture that was chosen as the patient's photo, and lets the user drop that choice.

#include <QDialog>
#include <QImage>

#include <functional>

namespace orvand {

struct ModuleContext;

class Tpatbild : public QDialog {
public:
    /// Renders the patient's DICOM object with that SOP instance UID; null when there is none.
    using DicomLoader = std::function<QImage(const QString& uid)>;

    Tpatbild(const ModuleContext& context, int patient, const DicomLoader& loadDicom,
             QWidget* parent = nullptr);

    const QImage& photo() const { return photo_; }

private:
    QImage photo_;
};

} // namespace orvand
