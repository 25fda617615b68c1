/*
 * Runs the plate scanner's control from a small window and passes its pictures to the intake. Menu
 * choices go to the settings and to the control at once, while the buttons switch the control on
 * and off. The control answers with signals, and each new picture is filed under patient_. That
 * number is taken when the window is shown or the scanner opened, and does not follow the archive
 * in between.
 */
#include "acquisition/xray/TaddRTGBild.h"

#include "acquisition/intake/Intake.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "core/settings/Settings.h"
#include "core/translation/Translation.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QMenuBar>
#include <QPushButton>

namespace orvand {

TaddRTGBild::TaddRTGBild(Intake& intake, std::unique_ptr<TDenOptixScan> control)
    : intake_(intake), control_(std::move(control))
{
    setObjectName("addRTGBild");
    setWindowTitle("Lägg till röntgenbild");
    auto* bar = new QMenuBar;
    QMenu* resolution = bar->addMenu("Upplösning");
    addResolutions(*resolution->addMenu("Intraoral (dpi)"), "IntraOralRes", 300, {150, 300, 600}, 150,
                   &TDenOptixScan::setScanParmIntraOralResolution);
    addResolutions(*resolution->addMenu("Panorama / Cephalostat (dpi)"), "ExtraOralRes", 150, {150, 300}, 300,
                   &TDenOptixScan::setScanParmExtraOralResolution);

    auto* layout = new QHBoxLayout(this);
    layout->setMenuBar(bar);
    const auto addButton = [&](const char* name, const QString& text, const std::function<void()>& run) {
        auto* button = new QPushButton(text);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, run);
        layout->addWidget(button);
    };
    // Without a patient this switches the control off, even if it was on before.
    addButton("openScanner", "Öppna", [this] { control_->setEnabled(takePatient()); });
    addButton("closeScanner", "Stäng", [this] { control_->setEnabled(false); });
    layout->addSpacing(24);
    addButton("closeWindow", "&Stäng", [this] { close(); });
    InitializeForm(this);
    connectControl();
}

TaddRTGBild::~TaddRTGBild()
{
    // Disconnected first, so that nothing the control emits while it is switched off reaches a
    // window that is being destroyed.
    control_->disconnect(this);
    control_->setEnabled(false);
}

void TaddRTGBild::addResolutions(QMenu& menu, const QString& setting, int standard, const QList<int>& choices,
                                 int otherwise, void (TDenOptixScan::*apply)(int))
{
    const int stored = readIntSetting("XRay", setting, standard);
    // The control gets the stored value as it is, even one that the menu does not offer.
    std::invoke(apply, *control_, stored);
    auto* group = new QActionGroup(this);
    for (const int dpi : choices) {
        // The lambda outlives this call, so it holds the setting, the resolution and the setter by
        // value.
        QAction* action = menu.addAction(QString::number(dpi), this, [this, setting, dpi, apply] {
            WriteSetting("XRay", setting, dpi);
            std::invoke(apply, *control_, dpi);
        });
        action->setObjectName(setting + action->text());
        action->setCheckable(true);
        // With 200 stored for IntraOralRes, which is not among 150, 300 and 600, the entry for 150
        // is ticked. Ticking emits toggled and not triggered, so building the menu writes no
        // setting.
        action->setChecked(dpi == (choices.contains(stored) ? stored : otherwise));
        group->addAction(action);
    }
}

void TaddRTGBild::connectControl()
{
    // patient_ is read when a picture arrives, not when the signal is connected.
    connect(control_.get(), &TDenOptixScan::OnNewImage, this, [this](const QString& file) {
        intake_.addUnlessShown({.patient = patient_, .path = file, .xray = true});
    });
    connect(control_.get(), &TDenOptixScan::OnEndNewImageSet, this, &QWidget::close);
    connect(control_.get(), &TDenOptixScan::OnErrorDetected, this, [](int error) {
        ShowMessageText(TranslateText("Det uppstod ett fel med DenOptix scannern!") + "\r\r" +
                        TranslateText("Felmeddelandet är: ") + QString::number(error));
    });
    connect(control_.get(), &TDenOptixScan::OnFailureToFindScanner, this, [] {
        ShowInformation("Kunde inte finna DenOptix scannern!\r"
                        "Kontrollera att scannern är på, samt att alla sladdar är anslutna korrekt!\r"
                        "Kontrollera även att VixWin32 är installerat på datorn!");
    });
}

bool TaddRTGBild::takePatient()
{
    const int patient = intake_.patientForCapture();
    // A failed attempt keeps the former number, so plates that still arrive stay with the patient
    // they were started for.
    if (patient != 0)
        patient_ = patient;
    return patient != 0;
}

void TaddRTGBild::showForPatient()
{
    if (!takePatient())
        return;
    // raise() brings forward a window that is already open; by then its pictures go to the newly
    // taken patient.
    show();
    raise();
}

} // namespace orvand
