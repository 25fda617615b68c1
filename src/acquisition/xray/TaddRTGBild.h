#pragma once
// The phosphor-plate scanner's window. Every plate becomes a red X-ray thumbnail of the patient who was
// open when the window was shown or the scanner opened.

#include "acquisition/xray/TDenOptixScan.h"

#include <QDialog>

#include <memory>

class QMenu;

namespace orvand {

class Intake;

class TaddRTGBild : public QDialog {
public:
    TaddRTGBild(Intake& intake, std::unique_ptr<TDenOptixScan> control);
    ~TaddRTGBild() override;

    void showForPatient();

private:
    void addResolutions(QMenu& menu, const QString& setting, int standard, const QList<int>& choices,
                        int otherwise, void (TDenOptixScan::*apply)(int));
    void connectControl();
    bool takePatient();

    Intake& intake_;
    std::unique_ptr<TDenOptixScan> control_;
    int patient_ = 0;
};

} // namespace orvand
