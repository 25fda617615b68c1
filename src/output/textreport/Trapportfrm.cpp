/*
 * Builds the options window that a report fills, and hands its choices to the derived class. The
 * margins and both switches are read from the settings when the window is made and written back in
 * done, so they are remembered even when the user cancels. The create button runs createReport and
 * does not close the window itself.
 */
#include "output/textreport/Trapportfrm.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "output/textreport/MarginsBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

namespace orvand {
namespace {

QCheckBox* makeSwitch(const char* name, const QString& text, const QString& hint, bool checked)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->setChecked(checked);
    return box;
}

} // namespace

// Both units share the same setting names, such as "LeftMargin", so changing the unit of an
// existing window would read its stored pixels as millimetres or the other way round.
Trapportfrm::Trapportfrm(const QString& name, QWidget* parent, MarginUnit unit)
    : QDialog(parent), selection_(new QGroupBox("Urval")),
      // A hundred pixels are about 25 mm; a hundred millimetres would be half the paper.
      margins_(unit == MarginUnit::Pixels
                   ? new MarginsBox("Marginaler (pixlar)", name, "Margin", {100, 100, 1, 1})
                   : new MarginsBox("Marginaler (mm)", name, "Margin", {25, 25, 10, 10})),
      cbPreview_(makeSwitch("cbPreview", "Förhandsvisa",
                            "Ikryssad = visar rapport på skärmen annars skrivs den ut direkt",
                            readIntSetting(name, "Förhandsgranska", 1) == 1)),
      cbPrintDialog_(
          makeSwitch("cbPrintDialog", "Skrivardialog", "Visar utskriftsdialog", settings::printDialog.isOn()))
{
    // done reads this name back as the settings' section, so it must not be changed later.
    setObjectName(name);
    setWindowTitle("Konsultationspatient");
    // The dialog switch can be used only without a preview. The connection reacts to changes
    // alone, so the first state is set by hand.
    cbPrintDialog_->setDisabled(wantsPreview());
    connect(cbPreview_, &QCheckBox::toggled, cbPrintDialog_, &QWidget::setDisabled);

    auto* create = new QPushButton("Skapa rapport");
    create->setObjectName("createReportButton");
    connect(create, &QPushButton::clicked, this, [this] {
        guarded(
            "Följande fel har uppstått ", [this] { createReport(); }, ShowMessageText);
    });
    auto* cancel = new QPushButton("Avbryt");
    cancel->setObjectName("cancelButton");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(selection_, 1);
    column->addWidget(margins_);
    auto* bottom = new QHBoxLayout;
    column->addLayout(bottom);
    bottom->addWidget(cbPreview_);
    bottom->addWidget(cbPrintDialog_);
    bottom->addStretch();
    bottom->addWidget(create);
    bottom->addWidget(cancel);
    create->setDefault(true);
}

void Trapportfrm::done(int result)
{
    margins_->store();
    WriteSetting(objectName(), "Förhandsgranska", int(wantsPreview()));
    settings::printDialog.write(wantsPrintDialog() ? "1" : "0");
    QDialog::done(result);
}

QMargins Trapportfrm::margins() const
{
    return margins_->margins();
}

bool Trapportfrm::wantsPreview() const
{
    return cbPreview_->isChecked();
}

bool Trapportfrm::wantsPrintDialog() const
{
    // The tick stays while the switch is disabled, so this can be true together with wantsPreview.
    return cbPrintDialog_->isChecked();
}

} // namespace orvand
