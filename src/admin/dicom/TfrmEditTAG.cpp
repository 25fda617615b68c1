#include "admin/dicom/TfrmEditTAG.h"

#include "admin/dicom/TfrmAllDropDownData.h"
#include "admin/dicom/TfrmAllTAGS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace orvand {

TfrmEditTAG::TfrmEditTAG(RegisterSession& session, std::optional<Row> row, QWidget* parent)
    : RowDialog(session, "DICOMTAGS", Saving::AtOnce, std::move(row), parent)
{
    beginGroup("TAG egenskaper");
    name_ = textField("TAGNAME");
    name_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    require(name_, "Namn:");
    addWithButton("Namn:", name_, "pickAttribute", "Hämta standardTAG...", [this] { pickAttribute(); });
    group_ = addHexadecimal("GruppID:", "GROUPID");
    element_ = addHexadecimal("Adress:", "ITEMID");
    dataType_ = proposalField(
        "TAGDATATYPE",
        QString("AE AS AT CS DA DS DT FL FD IS LO LT OB OW SH SL SS ST TM UI UL UN US UT SQ PN").split(' '));
    require(dataType_->lineEdit(), "Datatyp:");
    form()->addRow("Datatyp:", dataType_);
    defaultValue_ = proposalField("DEFVALUE", {"%Patientnamn%", "%Patientadress%", "%Patientort%",
                                               "%CurrentDate%", "%CurrentTime%", "%PatientAlder%"});
    addWithButton("Standardvärde:", defaultValue_, "pickDropDownGroup", "Värde från databas...",
                  [this] { pickDropDownGroup(); });
    addChoice("Visas endast för modality:", "MODALITY",
              choicesOf("SELECT MODALITY, LOPNR FROM DICOMMODALITIES ORDER BY MODALITY", Choices(1)));
    addText("Beskrivning:", "BESKRIVNING");
    addText("Egen notering:", "MODNOTE");
    addFlag("Får redigeras", "EDITABLE");
    addFlag("Standard TAG", "STANDARDTAG");
    addTabFilters();
    finish("frmEditTAG", "Ny/redigera TAG");
}

QLineEdit* TfrmEditTAG::addHexadecimal(const QString& label, const QString& column)
{
    QLineEdit* edit = addRequiredText(label, column);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,4}"), edit));
    edit->setText(isNew() ? QString() : fourHexDigits(stored(column).toInt()));
    setColumn(column, [edit] { return edit->text().toInt(nullptr, 16); });
    return edit;
}

void TfrmEditTAG::addTabFilters()
{
    QCheckBox* createsTabs = addFlag("Skapa flikar med denna TAG", "CREATEFLIK");
    for (QWidget* filter : {addText("Dölj flikar som innehåller texten:", "FLIKURVAL1"),
                            addText("Visa ENDAST flikar som innehåller texten:", "FLIKURVAL2")}) {
        for (QWidget* part : {filter, form()->labelForField(filter)}) {
            part->setEnabled(createsTabs->isChecked());
            connect(createsTabs, &QCheckBox::toggled, part, &QWidget::setEnabled);
        }
    }
}

void TfrmEditTAG::pickAttribute()
{
    TfrmAllTAGS picker(this);
    const std::optional<TDicomEntry> entry = picker.exec() == Accepted ? picker.valdDcmEntry() : std::nullopt;
    if (!entry)
        return;
    name_->setText(entry->name);
    group_->setText(fourHexDigits(entry->tag.group));
    element_->setText(fourHexDigits(entry->tag.element));
    dataType_->setEditText(entry->vr);
}

void TfrmEditTAG::pickDropDownGroup()
{
    TfrmAllDropDownData picker(db(), this);
    if (const std::optional<Row> group = picker.exec() == Accepted ? picker.chosenGroup() : std::nullopt) {
        // Readers go by the number and need the closing brace, so it is the name that gives way.
        const QString reference = '{' + group->text("LOPNR") + ':' + group->text("GRUPPNAMN");
        defaultValue_->setEditText(reference.left(defaultValue_->lineEdit()->maxLength() - 1) + '}');
    }
}

} // namespace orvand
