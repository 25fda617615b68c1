/*
 * Shows whether activity logging is on and offers the log report and three switches. The
 * constructor builds the widgets but leaves the status label blank; load() fills it from the
 * stored setting, so a change made on another page shows at the next load(). The report group is
 * there only when the session supplies a hook for it, and the click handler relies on that.
 */
#include "admin/settings/ActivityLogPage.h"

#include "core/audit/AuditLog.h"
#include "core/prompts/Guarded.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvand {

ActivityLogPage::ActivityLogPage(RegisterSession& session) : RegisterPage(session), status_(new QLabel)
{
    status_->setObjectName("logStatus");
    auto* note =
        new QLabel("Aktivera/ Avaktivera loggning under fliken \"Övrigt\" genom att bocka för/ avbocka "
                   "alternativet \"Starta aktivitets loggning\" i rutan för \"Diverse inställningar\".");
    note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(note);
    if (session.hooks.showAuditReport)
        layout->addWidget(buildReports());
    layout->addWidget(buildSwitches());
    layout->addStretch();
}

QWidget* ActivityLogPage::buildReports()
{
    auto* button = new QPushButton("Över aktiviteter per vald vårdgivare");
    button->setObjectName("auditReportButton");
    connect(button, &QPushButton::clicked, this, [this] {
        guarded("Det gick inte att skapa rapporten!", [this] { session().hooks.showAuditReport(this); });
    });
    auto* group = new QGroupBox("Skapa Logg-rapport");
    (new QVBoxLayout(group))->addWidget(button, 0, Qt::AlignLeft);
    return group;
}

QWidget* ActivityLogPage::buildSwitches()
{
    auto* group = new QGroupBox("Övriga funktioner tillgängliga endast för Säkerhetsanvändare");
    auto* layout = new QVBoxLayout(group);
    // Each switch is tied to its setting and carries a callback for what must happen besides
    // storing it.
    const auto add = [&](const QString& caption, const Setting& setting,
                         SettingsBinder::Changed<bool> changed) {
        layout->addWidget(settings().checkBox(caption, setting, std::move(changed)));
    };
    // copyTo() also updates the copy in the session's startup values, which would otherwise keep
    // the old state.
    add("Visa ej sökväg till bilder", settings::hidePicturePath, copyTo(context().startup.hidePicturePath));
    add("Förhindra att patienter läggs till i Orvand", settings::noAddPatients,
        copyTo(context().startup.noAddPatients));
    // The change goes into the audit log as ON or OFF; unlike the two switches above, no startup
    // value is updated.
    add("Tillåt låsning av patientdata", settings::patientLocking,
        [](bool on) { WriteLog("PATLOCKABLE", on ? "ON" : "OFF", 0); });
    return group;
}

void ActivityLogPage::load()
{
    const bool logging = settings::activityLog.isOn();
    status_->setText(TranslateText(logging ? "LOGGNING: AKTIV!" : "LOGGNING: ÄR INTE AKTIVERAD!"));
    status_->setStyleSheet(QString("font-weight: bold; color: %1").arg(logging ? "#008000" : "red"));
}

} // namespace orvand
