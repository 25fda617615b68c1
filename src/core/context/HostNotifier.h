// Tells the host program what the module shows, through the host's callback.
// A refusal is reported to the user and the work goes on; without a callback nothing is sent.
#pragma once

#include "orvand/orvand.h"

#include <QString>

#include <utility>

namespace orvand {

class HostNotifier {
public:
    HostNotifier() = default;
    HostNotifier(TUlvReceiveMessage callback, void* sender) : callback_(std::move(callback)), sender_(sender)
    {
    }

    /// A patient was loaded; the caption is the patient's display text.
    void NotifyHostPatient(int patientNr, const QString& caption) const;
    /// The archive's tabs were rebuilt.
    void UpdateExeFileFlikar(int patientNr) const;
    /// Another tab became active.
    void UpdateExeFileAktivFlik(int patientNr) const;
    /// A visit picture was set or cleared.
    void NotifyHostBesbilderUpdated(int patientNr) const;
    /// Opens a picture, or one of its analyses, in the cephalometric program. For a DICOM object
    /// the picture number is -1 and the name its SOP instance UID.
    void OpenBildiVexa(int patientNr, int pictureNr, const QString& name, int analysisNr = 0,
                       int prognosisNr = 0) const;

    /// Sends any message and returns the host's answer without showing anything.
    bool send(TSiteIDType target, TUlvMsg message) const;

private:
    void notify(TSiteIDType target, TUlvmessageTyp type, int patientNr, const QString& text = {}) const;

    TUlvReceiveMessage callback_;
    void* sender_ = nullptr;
};

} // namespace orvand
