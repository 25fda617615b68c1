#pragma once
// Edits one DICOM server, together with the title and port that this workstation uses towards it.

#include "admin/dicom/DicomSourceDialog.h"

namespace orvand {

/// False while the site lets the computer's name be the title.
bool isLocalAeEditable();

class TfrmEditDicomServer : public DicomSourceDialog {
public:
    TfrmEditDicomServer(RegisterSession& session, std::optional<Row> row, QWidget* parent);

private:
    void addAddresses();
    void addFetching();
    void addPatientId();
    int sitePort() const;
    void testConnection();
    void storeWorkstationSettings();

    QLineEdit* name_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* port_ = nullptr;
    QLineEdit* remoteAe_ = nullptr;
    QLineEdit* sitePort_ = nullptr;
    QLineEdit* localAe_;
    QLineEdit* localPort_;
};

} // namespace orvand
