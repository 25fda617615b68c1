#pragma once
// "Lägg till röntgenbild...": starts the X-ray capture programs and collects what they deliver, as red
// thumbnails or straight into a grouping's panel.

#include "acquisition/xray/XrayModules.h"

#include <QObject>

#include <functional>
#include <memory>

class QMenu;

namespace orvand {

class Intake;
class TaddRTGBild;
class TDenOptixScan;

class XrayCapture : public QObject {
    Q_OBJECT

public:
    /// Without a control for the plate scanner, its entry is disabled.
    XrayCapture(Intake& intake, std::unique_ptr<TDenOptixScan> plateScanner);
    ~XrayCapture() override;

    QMenu* menu() const { return menu_.get(); }

    /// Rebuilds the menu and shows the open patient's delivered pictures. Runs at every reload.
    void ImportXrays();
    /// Leaves the program running; it announces its pictures with a message.
    void StartaXRayModule(const XrayModule& module);
    /// Waits for the program, then gives each delivered picture to `store`. When another patient has been
    /// opened meanwhile, the pictures stay in their folder until theirs is open again.
    void RunXRayModule(const XrayModule& module, const QString& modality, const QString& sopClass,
                       const std::function<void(const QString& path)>& store);

Q_SIGNALS:
    /// Around RunXRayModule, during which the program's transfer message must not reload the archive.
    void runningForPanel(bool running);

private:
    void rebuildMenu();
    void forEachDelivered(int patient, const std::function<void(const QString&)>& take);
    /// The open patient when the program can be started; otherwise 0, and the user is told why.
    int patientToExpose(const XrayModule& module);

    Intake& intake_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<TaddRTGBild> plateWindow_;
    int panelPatient_ = 0;
};

} // namespace orvand
