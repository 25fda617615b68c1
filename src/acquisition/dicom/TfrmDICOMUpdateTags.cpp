/*
 * Shows the open patient beside the one named in a DICOM file and asks whether the file's personal
 * data should be replaced. A stored setting can answer yes in advance, in which case no dialog is
 * built. The same setting is changed from the check box inside the dialog.
 */
#include "acquisition/dicom/TfrmDICOMUpdateTags.h"

#include "core/forms/Forms.h"
#include "core/patients/Patient.h"
#include "core/settings/SettingDeclarations.h"
#include "platform/dicom/DicomDataSet.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace orvand {
namespace {

bool updatesSilently()
{
    return settings::updateObjectSilently.isOn();
}

QLabel* patientLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    // Names from a file are shown exactly as they are; without this, QLabel could take markup in
    // them for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("font-weight: bold");
    keepUntranslated(label);
    return label;
}

} // namespace

TfrmDICOMUpdateTags::TfrmDICOMUpdateTags(const Patient& patient, const DicomDataSet& object, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("Fråga");
    auto* silently = new QCheckBox("Uppdatera informationen utan att fråga");
    silently->setObjectName("updateSilently");
    // Set before the connection below, so that showing the stored value does not write it again.
    silently->setChecked(updatesSilently());
    // Written at the tick itself, not at the answer. Ticking the box and then choosing "Nej" keeps
    // this file unchanged but updates later ones without asking.
    connect(silently, &QCheckBox::toggled, this,
            [](bool on) { settings::updateObjectSilently.write(on ? "-1" : "0"); });

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("&Ja", QDialogButtonBox::YesRole)->setObjectName("yesButton");
    buttons->addButton("&Nej", QDialogButtonBox::NoRole)->setObjectName("noButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->setVerticalSpacing(12);
    form->addRow(
        new QLabel("Vill du uppdatera personuppgifterna i DICOM-filen med aktuell patient i Orvand?"));
    form->addRow("Aktuell patient i Orvand: ",
                 patientLabel("openPatient",
                              patient.lastName + ' ' + patient.firstName + ' ' + patient.personalNumber));
    form->addRow("Patient i DICOM-fil: ",
                 patientLabel("filePatient",
                              object.GetText(tags::PatientName) + ' ' + object.GetText(tags::PatientID)));
    form->addRow(silently);
    form->addRow(buttons);
    InitializeForm(this);
}

bool TfrmDICOMUpdateTags::wantsUpdate(const Patient& patient, const DicomDataSet& object, QWidget* parent)
{
    // The setting is looked at first, so no window is made when it is on. Closing the window
    // counts as a no.
    return updatesSilently() || TfrmDICOMUpdateTags(patient, object, parent).exec() == Accepted;
}

} // namespace orvand
