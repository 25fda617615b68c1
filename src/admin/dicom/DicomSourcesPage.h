#pragma once
// "Klient-Server inställningar": this workstation's title, and the site's DICOM servers and folders.

#include "admin/register/RegisterPage.h"

namespace orvand {

class ListPage;

class DicomSourcesPage : public RegisterPage {
public:
    explicit DicomSourcesPage(RegisterSession& session);
    void load() override;

private:
    void edit(const Row& source);
    void remove(const Row& source);

    QLineEdit* localAe_;
    ListPage* list_;
};

} // namespace orvand
