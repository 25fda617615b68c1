#include "admin/dicom/DicomSwitchesPage.h"

#include "admin/patients/DialogParts.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SessionSettings.h"
#include "core/settings/SettingDeclarations.h"
#include "records/dicom/DicomUid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace orvand {

DicomSwitchesPage::DicomSwitchesPage(RegisterSession& session)
    : RegisterPage(session), uidRoot_(named<QLineEdit>(settings::dicomUidRoot.key))
{
    StartupValues& values = context().startup;
    auto* form = new QFormLayout(this);
    const auto add = [&](const QString& caption, const Setting& setting,
                         SettingsBinder::Changed<bool> changed) {
        QCheckBox* box = settings().checkBox(caption, setting, std::move(changed));
        form->addRow(box);
        return box;
    };
    const auto aeSwitch = [&values](bool& copy) {
        return [&](bool on) {
            copy = on;
            setDicomAeSwitches({values.citrixNameAsAe, values.computerNameAsAe});
        };
    };
    form->addRow(settings().checkBox("Uppdatera informationen utan att fråga, då DICOM-bilder importeras",
                                     settings::updateObjectSilently));
    add("Dölj Orvands standardflikar och sök ej i Orvands databas efter bilder på aktuell patient",
        settings::useOnlyDicom, copyTo(values.useOnlyDicom));
    add("Använd datornamnet som AE om klienten körs i Citrix-miljö eller Fjärrskrivbord",
        settings::remoteNameAsAe, aeSwitch(values.citrixNameAsAe));
    add("Använd datornamnet som AE", settings::computerNameAsAe, aeSwitch(values.computerNameAsAe))
        ->setToolTip("Kryssa för detta alternativ om roaming profiles används");
    add("Spara kopia av originalfil när bilden sparas", settings::keepOriginalDicom,
        copyTo(values.keepOriginalDicom));
    add("Generera nytt StudyUID vid byte av modalitet", settings::newStudyUidOnModality,
        copyTo(values.regenerateStudyUid));
    add("Generera nytt SeriesUID vid byte av modalitet", settings::newSeriesUidOnModality,
        copyTo(values.regenerateSeriesUid));

    uidRoot_->setMaxLength(64);
    uidRoot_->setMaximumWidth(fontMetrics().averageCharWidth() * 64);
    uidRoot_->setPlaceholderText("Tomt: UID skapas under 2.25");
    form->addRow("Organisationens UID-rot:", uidRoot_);
}

void DicomSwitchesPage::load()
{
    storedUidRoot_ = settings::dicomUidRoot.text();
    uidRoot_->setText(storedUidRoot_);
}

bool DicomSwitchesPage::isChanged() const
{
    return uidRoot_->text() != storedUidRoot_;
}

bool DicomSwitchesPage::save()
{
    const QString root = uidRoot_->text().trimmed();
    if (!isChanged())
        return true;
    if (root.isEmpty() || isValidDicomUid(root))
        return settings::dicomUidRoot.write(root);
    ShowInformation("UID-roten får bara bestå av tal utan inledande nollor, åtskilda av punkter!");
    uidRoot_->setFocus();
    return false;
}

} // namespace orvand
