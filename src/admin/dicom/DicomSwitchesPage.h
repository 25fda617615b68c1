#pragma once
// DICOM "Diverse inställningar": the switches of the site and this workstation, and the site's UID root.

#include "admin/register/RegisterPage.h"

namespace orvand {

class DicomSwitchesPage : public RegisterPage {
public:
    explicit DicomSwitchesPage(RegisterSession& session);

    void load() override;
    bool isChanged() const override;
    bool save() override;

private:
    /// Waits for "Spara", so that no workstation makes a UID under a half-typed root.
    QLineEdit* uidRoot_;
    QString storedUidRoot_;
};

} // namespace orvand
