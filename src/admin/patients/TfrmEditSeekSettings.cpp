/*
 * Shows the stored search settings and writes them back when the dialog is accepted. They are
 * loaded once, in the constructor, and that copy also decides whether the widgets can be edited.
 */
#include "admin/patients/TfrmEditSeekSettings.h"

#include "admin/patients/DialogParts.h"
#include "admin/patients/PatientSearch.h"
#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orvand {

TfrmEditSeekSettings::TfrmEditSeekSettings(ModuleContext& context, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Redigera sökinställningar");
    const SeekSettings shown = SeekSettings::load();

    auto* group = new QGroupBox("Vid sökning av patient, sök automatiskt med");
    auto* choices = new QHBoxLayout(group);
    auto* startField = new QButtonGroup(this);
    for (const char* text : {"Namn", "Personnr", "Telnr"}) {
        auto* choice = named<QRadioButton>(QString("start") + text, text);
        // count() is read before the button is added, so the ids become 0, 1 and 2. They are cast
        // to and from SearchField, so the order of the texts must follow the values of that type.
        startField->addButton(choice, choices->count());
        choices->addWidget(choice);
    }
    startField->button(static_cast<int>(shown.startField))->setChecked(true);
    auto* text = named<QLineEdit>("automaticText", shown.automaticText);
    auto* withEnter = named<QCheckBox>("withEnter", "Sökning av patient aktiveras med Enter");
    withEnter->setChecked(shown.withEnter);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             group, new QLabel("Vid sökning av patient, fyll automatiskt i texten:"), text, withEnter}) {
        widget->setEnabled(!shown.siteWide);
        layout->addWidget(widget);
    }
    layout->addWidget(okCancelButtons(this));
    // The widgets and shown are captured by copy, but context by reference, so it must outlive the
    // dialog.
    connect(this, &QDialog::accepted, this, [=, &context] {
        SeekSettings{static_cast<SearchField>(startField->checkedId()), text->text(), withEnter->isChecked()}
            .save();
        // Brings the running session into line with the new choice without a restart. Under
        // site-wide settings its value is left alone.
        if (!shown.siteWide)
            context.startup.searchWithEnter = withEnter->isChecked();
    });
    InitializeForm(this);
}

} // namespace orvand
