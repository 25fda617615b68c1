// What the exports do: the module from its creation to its clean-up, and the host's requests for
// patients in between. No exception leaves these functions.
#pragma once

#include "orvand/orvand.h"

#include <memory>

namespace orvand {

class HostLink;
class Module;

class LifeCycle {
public:
    static LifeCycle& instance();
    ~LifeCycle();

    bool CreateMainForm(TUlvLoginWindow& login, const TUlvDefaultData& data);
    void ViewMainForm(const TUlvDefaultData& data);
    void SelectPatient(const TUlvDefaultData& data);
    void ShowSystemRegister(TUlvLoginWindow& login, const TUlvDefaultData& data);
    bool CloseNow();
    void CleanUp();
    void RecieveMessage(const TUlvMsg& message);

    /// Null while there is no main window.
    Module* module() const { return module_.get(); }

private:
    /// What the next ViewMainForm or SelectPatient is to open.
    struct Pending {
        bool PatientChangePending = false;
        int PendingPatientNr = 0;
        int PendingPictureNr = 0;
        bool askedByHost = true; ///< False when only the user has changed.
    };

    LifeCycle();
    void createWindow(TUlvLoginWindow& login, const TUlvDefaultData& data);
    bool takeOver(const TUlvDefaultData& data);
    void openPendingPatient(const TUlvDefaultData& data, bool interactive);
    void openPatient(int patientNr, int pictureNr, bool interactive);
    void searchForPatient(bool hostWaits);

    std::unique_ptr<HostLink> link_;
    std::unique_ptr<Module> module_;
    Pending pending_;
};

} // namespace orvand
