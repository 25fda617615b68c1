/*
 * Shows the resolution and zoom of the picture and passes changes on to the annotation layer as
 * its calibration. A DICOM picture keeps the values in its PixelSpacing and ZoomFactor attributes,
 * other pictures in the exposure properties, so each method has a branch for both. After an
 * attribute is written, apply() is left to the attributeChanged connection; after the properties
 * are changed it is called directly.
 */
#include "editor/properties/CalibrationFields.h"

#include "core/util/Formats.h"
#include "editor/document/EditorDocument.h"
#include "editor/properties/PanelWidgets.h"
#include "editor/tools/AnnotationTools.h"
#include "platform/Rounding.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>

namespace orvand {

CalibrationFields::CalibrationFields(EditorDocument& document, AnnotationTools& tools)
    : QGroupBox("Upplösning / Zoom"), document_(document), resolution_(numberField("resolution")),
      zoom_(new QLineEdit)
{
    // Up to four digits, then a comma or point with up to ten more. An empty field is accepted
    // too, and clears the zoom.
    static const QRegularExpression decimal("\\d{0,4}([.,]\\d{0,10})?");
    zoom_->setObjectName("zoom");
    zoom_->setValidator(new QRegularExpressionValidator(decimal, this));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("DPI:"));
    row->addWidget(resolution_);
    row->addWidget(new QLabel("Zoom:"));
    row->addWidget(zoom_);
    compactColumn(this)->addLayout(row);

    // textEdited reports what the user types but not setText, so showValues can fill the fields
    // without writing anything back.
    connect(resolution_, &QLineEdit::textEdited, this, &CalibrationFields::takeResolution);
    connect(zoom_, &QLineEdit::textEdited, this, &CalibrationFields::takeZoom);
    connect(&tools, &AnnotationTools::recalibrated, this, &CalibrationFields::takeCalibration);
    connect(&tools, &AnnotationTools::calibrationAssumed, resolution_, qOverload<>(&QWidget::setFocus));
    connect(&document, &EditorDocument::loaded, this, &CalibrationFields::showValues);
    connect(&document, &EditorDocument::attributeChanged, this, [this](int group, int element) {
        const DicomTag tag{quint16(group), quint16(element)};
        if (tag == tags::PixelSpacing || tag == tags::ZoomFactor)
            apply();
    });
}

void CalibrationFields::showValues()
{
    const Exposure& exposure = document_.properties().exposure;
    std::optional<double> zoom = exposure.zoom;
    if (document_.dicom()) {
        const std::optional<Calibration> calibration = calibrationOf(document_, exposure);
        resolution_->setText(calibration ? calibration->resolutionText() : QString());
        zoom = firstDecimal(document_.attribute(tags::ZoomFactor));
    } else {
        resolution_->setText(numberText(exposure.resolution));
    }
    // Two decimals are used when they lose nothing. A zoom of 1.5 is shown with two, but 1.2345
    // would come back as 1.23 and is therefore shown in full.
    const bool twoDecimals = zoom && parseDecimal(formatFixed(*zoom, 2)) == zoom;
    zoom_->setText(!zoom ? QString() : twoDecimals ? formatFixed(*zoom, 2) : formatDecimal(*zoom));
}

void CalibrationFields::apply()
{
    document_.layer().setCalibration(calibrationOf(document_, document_.properties().exposure));
    // While the user types, the text is left alone. Otherwise a half-typed number would be
    // reformatted and the cursor moved after each key.
    if (!typing_)
        showValues();
}

void CalibrationFields::takeResolution(const QString& text)
{
    const QScopedValueRollback typing(typing_, true);
    if (document_.dicom()) {
        // An emptied field leaves the object uncalibrated, not with a spacing that was never measured.
        const std::optional<Calibration> typed = Calibration::fromFields(text, {});
        return document_.setAttribute(tags::PixelSpacing, typed ? typed->pixelSpacing() : QString());
    }
    document_.changeProperties(
        [&](DocumentProperties& edited) { edited.exposure.resolution = parseInt(text); });
    apply();
}

void CalibrationFields::takeZoom(const QString& text)
{
    const QScopedValueRollback typing(typing_, true);
    const std::optional<double> zoom = parseDecimal(text);
    // DICOM decimal strings need a point, whatever sign the text was formatted with. Text that is
    // not a number empties the attribute.
    if (document_.dicom())
        return document_.setAttribute(tags::ZoomFactor,
                                      zoom ? formatDecimal(*zoom).replace(',', '.') : QString());
    document_.changeProperties([&](DocumentProperties& edited) { edited.exposure.zoom = zoom; });
    apply();
}

// typing_ is not set here, so apply() also brings the new values into the fields.
void CalibrationFields::takeCalibration(const Calibration& calibration)
{
    if (document_.dicom()) {
        document_.setAttribute(tags::PixelSpacing, calibration.pixelSpacing());
        return document_.setAttribute(tags::ZoomFactor, calibration.zoomFactor());
    }
    document_.changeProperties([&](DocumentProperties& edited) {
        // A picture file keeps whole DPI, with halves going to the even number: 150.5 is stored as
        // 150.
        edited.exposure.resolution = roundHalfEven(calibration.DPI);
        edited.exposure.zoom = calibration.Zoom;
    });
    apply();
}

} // namespace orvand
