/*
 * Edits a module in two parts that are stored separately. The name and path are handed back
 * through module() for the caller to keep, while saveDefaults() writes the resolution and zoom to
 * settings under the module's name. The caller should use both only after the dialog has been
 * accepted, since accept() is what ensures that name and path are filled in.
 */
#include "admin/links/TFAddRTGModul.h"

#include "admin/patients/DialogParts.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "core/settings/Settings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace orvand {

namespace {

QLineEdit* defaultField(const XrayModule& module, const QString& key, const QString& pattern,
                        const QString& hint)
{
    // The key becomes the field's object name, which saveDefaults() uses as the name of the
    // setting.
    auto* edit = named<QLineEdit>(key, ReadSettingDef("XRayModule_" + module.name, key, {}));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setToolTip(hint);
    return edit;
}

} // namespace

TFAddRTGModul::TFAddRTGModul(const XrayModule& module, QWidget* parent)
    : QDialog(parent), path_(named<QLineEdit>("path", module.path)),
      name_(named<QLineEdit>("name", module.name)),
      dpi_(defaultField(module, "DPI", "[0-9]*", "Upplösningen på bilden i DPI")),
      zoom_(defaultField(module, "ZOOM", "[0-9]*[,.]?[0-9]*", "Bildens eventuella förstoringsgrad"))
{
    setObjectName("FAddRTGModul");
    setWindowTitle("Ny / Redigera Röntgen-modul");
    auto* form = new QFormLayout(this);
    auto* pathLine = new QHBoxLayout;
    form->addRow("Sökväg till röntgen-modul:", pathLine);
    path_->setMinimumWidth(fontMetrics().averageCharWidth() * 45);
    pathLine->addWidget(path_);
    addButton(pathLine, "chooseProgram", "Välj...", [this] {
        if (const auto program =
                chooseFileToOpen({.filter = "Röntgen-moduler (ULV_RTG*)", .start = path_->text()}))
            path_->setText(*program);
    });
    form->addRow("Namn på Röntgen-enhet:", name_);

    auto* defaults = new QGroupBox("Standardvärden (i det fall rtg-utrustning inte skickar detta)");
    auto* defaultsForm = new QFormLayout(defaults);
    defaultsForm->addRow("DPI:", dpi_);
    defaultsForm->addRow("Zoom:", zoom_);
    form->addRow(defaults);
    form->addRow(okCancelButtons(this));
    InitializeForm(this);
}

// Trimming here means that a name or path of blanks counts as empty in accept().
XrayModule TFAddRTGModul::module() const
{
    return {name_->text().trimmed(), path_->text().trimmed()};
}

void TFAddRTGModul::saveDefaults() const
{
    const QString section = "XRayModule_" + module().name;
    for (const QLineEdit* field : {dpi_, zoom_}) {
        // Writes only what differs, so an empty field with nothing stored creates no setting. If a
        // module is renamed, the comparison is with the section of the new name, and the values
        // shown are written there.
        if (field->text() != ReadSettingDef(section, field->objectName(), {}))
            WriteSetting(section, field->objectName(), field->text());
    }
}

// Leaves the dialog open until both name and path are given.
void TFAddRTGModul::accept()
{
    if (!module().name.isEmpty() && !module().path.isEmpty())
        return QDialog::accept();
    ShowInformation("Du måste ange en sökväg till röntgen-modulen, samt ett namn!");
    name_->setFocus();
}

} // namespace orvand
