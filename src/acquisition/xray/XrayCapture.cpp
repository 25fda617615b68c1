/*
 * Starts capture programs for the open patient and collects the pictures from the delivery folder.
 * Both ways of starting pass through patientToExpose first. StartaXRayModule then returns at once,
 * and the pictures are picked up by ImportXrays at a later reload. RunXRayModule waits and hands
 * them to its caller instead; panelPatient_ keeps ImportXrays away from the same files meanwhile.
 */
#include "acquisition/xray/XrayCapture.h"

#include "acquisition/intake/Intake.h"
#include "acquisition/xray/TaddRTGBild.h"
#include "archive/Archive.h"
#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/process/Programs.h"

#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>

namespace orvand {

namespace {

void reportMissingProgram(const XrayModule& module)
{
    ShowMessageText(TranslateText("Hittade inte programfilen för den installerade röntgenkopplingen!") +
                    "\r\r" + module.path);
}

} // namespace

XrayCapture::XrayCapture(Intake& intake, std::unique_ptr<TDenOptixScan> plateScanner)
    : intake_(intake), menu_(std::make_unique<QMenu>(TranslateText("Lägg till röntgenbild...")))
{
    if (plateScanner)
        plateWindow_ = std::make_unique<TaddRTGBild>(intake, std::move(plateScanner));
    // Menus show no tooltips by default, and the path of each program is given in one.
    menu_->setToolTipsVisible(true);
    menu_->menuAction()->setObjectName("btAddRtgBild");
    menu_->menuAction()->setIcon(themeIcon("view-preview"));
    QAction* plates =
        menu_->addAction(TranslateText("DenOptix Scanner"), this, [this] { plateWindow_->showForPatient(); });
    plates->setObjectName("DenOptixScanner1");
    // The entry's handler uses plateWindow_ unchecked, so it must stay disabled without one.
    plates->setEnabled(plateWindow_ != nullptr);
    rebuildMenu();
    connect(&intake.archive(), &Archive::reloaded, this, &XrayCapture::ImportXrays);
}

XrayCapture::~XrayCapture() = default;

void XrayCapture::rebuildMenu()
{
    // The plate scanner's entry must remain the first action: mid(1) spares it and drops the rest.
    for (QAction* old : menu_->actions().mid(1)) {
        menu_->removeAction(old);
        // Deferred, because a rebuild may come while the handler of one of these actions is still
        // running.
        old->deleteLater();
    }
    for (const XrayModule& module : xrayModules()) {
        // A single & would mark a shortcut key, so "A&B" is passed as "A&&B" to be shown as
        // written.
        menu_
            ->addAction(QString(module.name).replace('&', "&&"), this,
                        [this, module] { StartaXRayModule(module); })
            ->setToolTip(module.path);
    }
}

void XrayCapture::forEachDelivered(int patient, const std::function<void(const QString&)>& take)
{
    // The list is drawn up once, so a picture delivered during the loop waits for the next call.
    // Patient and file are tested again before each one.
    for (const QString& path : deliveredXrays(patient)) {
        // Taking one may ask a question, and much can happen while it is up.
        if (intake_.archive().patientNr() == patient && QFileInfo::exists(path))
            take(path);
    }
}

void XrayCapture::ImportXrays()
{
    // Comes before the returns below, so the menu follows the settings even with no patient open
    // or in a read-only archive.
    rebuildMenu();
    const int patient = intake_.archive().patientNr();
    // A reader could neither store nor discard a red thumbnail.
    if (patient == 0 || patient == panelPatient_ || intake_.archive().context().isReadOnly())
        return;
    forEachDelivered(patient, [&](const QString& path) {
        intake_.addUnlessShown({.patient = patient, .path = path, .xray = true});
    });
}

int XrayCapture::patientToExpose(const XrayModule& module)
{
    const int patient = intake_.patientForCapture();
    if (patient == 0)
        return 0;
    // Uncategorised pictures must be dealt with before new ones are made.
    if (intake_.archive().redexists()) {
        ShowInformation("Det finns bilder som inte är kategoriserade!\r\r"
                        "Dubbelklicka på varje röd bild och kategorisera den");
        return 0;
    }
    intake_.archive().setArkivModified(false);
    if (const QFileInfo program(module.path); !program.isFile() || !program.isExecutable()) {
        reportMissingProgram(module);
        return 0;
    }
    // The patient would be exposed for pictures that nobody collects.
    if (xrayDeliveryFolder().isEmpty()) {
        ShowInformation("Standardkatalogen för röntgenbilder är inte definierad!\r\r"
                        "Kontrollera inställningarna i Systemregistret!");
        return 0;
    }
    return patient;
}

void XrayCapture::StartaXRayModule(const XrayModule& module)
{
    const int patient = patientToExpose(module);
    if (patient == 0)
        return;
    // The program is told this window's handle, as its HWND argument.
    const WId window = intake_.archive().panel()->window()->winId();
    if (!startProgram(module.path, xrayArguments(module, patient, window)))
        reportMissingProgram(module);
}

void XrayCapture::RunXRayModule(const XrayModule& module, const QString& modality, const QString& sopClass,
                                const std::function<void(const QString&)>& store)
{
    const int patient = patientToExpose(module);
    if (patient == 0)
        return;
    // Set before the signal, so that a reload during the run already leaves this patient's
    // pictures to `store`.
    panelPatient_ = patient;
    Q_EMIT runningForPanel(true);
    // Runs at every way out, exceptions included, and thus after the pictures have been stored.
    // The number is cleared before the signal, so a reload that the signal causes can collect
    // again.
    const auto finish = qScopeGuard([this] {
        panelPatient_ = 0;
        Q_EMIT runningForPanel(false);
    });
    // The desktop has no window of its own to name.
    RunAndWait(module.path, xrayArguments(module, patient, 0)
                                << "MODALITY=" + modality << "SOPCLASS=" + sopClass);
    forEachDelivered(patient, store);
}

} // namespace orvand
