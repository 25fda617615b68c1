/*
 * Builds the fields shared by the dialogs for DICOM servers and folders, leaving it to the derived
 * dialog to choose which to add and in what order. Columns are laid out from left to right as
 * addColumn() is called, and addStorageColumn() fills one with size limits and transfer syntaxes
 * for RGB and for greyscale. The storing box passed in governs the size limits through signals, so
 * it must exist before that call. New rows get their number from drawKey().
 */
#include "admin/dicom/DicomSourceDialog.h"

#include "admin/patients/DialogParts.h"
#include "admin/register/TDBColorPanel.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "core/widgets/RadioGroup.h"
#include "platform/dicom/TransferCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

namespace orvand {

namespace {

// The captions are translated when the choices are built, and the number of the code is the value
// each choice stands for.
constexpr std::pair<const char*, TransferCode> kSyntaxes[] = {
    {"ZLIB (Icke förstörande)", TransferCode::Deflated},
    {"JPEG2000 (Icke förstörande)", TransferCode::Jpeg2000Lossless},
    {"JPEG2000 (Förstörande)", TransferCode::Jpeg2000},
    {"RLE (Icke förstörande)", TransferCode::RleLossless},
    {"JPEG (Lite förstörande)", TransferCode::JpegLosslessSV1},
    {"Opackad", TransferCode::LittleEndianImplicit}};

} // namespace

DicomSourceDialog::DicomSourceDialog(RegisterSession& session, const QString& table, std::optional<Row> row,
                                     QWidget* parent)
    : RowDialog(session, table, Saving::AtOnce, std::move(row), parent), columns_(new QHBoxLayout)
{
    body()->addLayout(columns_);
}

QBoxLayout* DicomSourceDialog::addColumn()
{
    auto* column = new QVBoxLayout;
    columns_->addLayout(column);
    return column;
}

void DicomSourceDialog::addColorField()
{
    auto* panel = named<TDBColorPanel>("FARG");
    // Without a stored colour the panel keeps the one it started with.
    if (!stored("FARG").isNull())
        panel->setColor(colorFromStored(stored("FARG").toInt()));
    // The column is registered only once a colour has been chosen, so opening and saving the
    // dialog does not write a colour nobody picked.
    panel->onChosen = [this](const QColor& color) {
        setColumn("FARG", [color] { return storedColor(color); });
    };
    addWithButton("Färg:", panel, "chooseColor", "Välj...", [panel] { panel->choose(); });
}

RadioGroup* DicomSourceDialog::patientIdField()
{
    RadioGroup* group =
        radioField("PatientID", "PATIENTIDTYPE", {"Med bindestreck", "Utan bindestreck", "Båda"}, 3);
    setColumn("PATIENTIDTYPE", [group] { return QString::number(group->index()); });
    return group;
}

void DicomSourceDialog::addStorageColumn(QCheckBox* store)
{
    QBoxLayout* column = addColumn();
    addSizeLimit(column, "Max bildstorlek RGB", "MAXPIXELDATASIZERGB", store);
    addSizeLimit(column, "Max bildstorlek gråskala", "MAXPIXELDATASIZERTG", store);
    // The prefix forms the column names: "RGB_" leads to RGB_TRANSFERSYNTAX and
    // RGB_LOSSYCOMPRESSION, and "M_" to the greyscale pair. The conversion columns do not follow
    // that pattern and are given whole.
    addTransferSyntax(column, "TransferSyntax RGB", "RGB_", "COLORSPACECONVERSIONRGB");
    addTransferSyntax(column, "TransferSyntax gråskala", "M_", "COLORSPACECONVERSION");
    column->addStretch();
}

void DicomSourceDialog::addSizeLimit(QBoxLayout* where, const QString& caption, const QString& column,
                                     QCheckBox* store)
{
    QSpinBox* size = spinField(column, 2000);
    size->setSuffix(" MB");
    QGroupBox* group = beginGroup(caption, where);
    form()->addRow(size);
    group->setCheckable(true);
    // A size of 0 means no limit, so the tick is derived from the number and has no column of its
    // own.
    group->setChecked(size->value() > 0);
    group->setEnabled(store->isChecked());
    // Unticking must clear the number, since the number is what is stored. A limit of 500 MB
    // becomes 0 and has to be entered again if the box is ticked anew.
    connect(group, &QGroupBox::toggled, size, [size](bool limited) {
        if (!limited)
            size->setValue(0);
    });
    // Turning storing off also unticks the group, which sets the size to 0 through the connection
    // above. Turning it on again only enables the group, because isChecked() is false by then.
    connect(store, &QCheckBox::toggled, group, [group](bool stores) {
        group->setEnabled(stores);
        group->setChecked(stores && group->isChecked());
    });
}

void DicomSourceDialog::addTransferSyntax(QBoxLayout* where, const QString& caption, const QString& prefix,
                                          const QString& conversionColumn)
{
    Choices syntaxes;
    for (const auto& [text, code] : kSyntaxes)
        syntaxes.append({TranslateText(text), int(code)});
    QSpinBox* rate = spinField(prefix + "LOSSYCOMPRESSION", 100);
    rate->setSuffix(" %");
    beginGroup(caption, where);
    form()->addRow(choiceField(prefix + "TRANSFERSYNTAX", syntaxes));
    form()->addRow("Komprimering:", rate);
    // Keeping RGB means that the colour space is not converted.
    form()->addRow(flagField("Spara JPEG2000 som RGB", conversionColumn, false, false));
}

// Servers and folders share one range of numbers, though the counter knows only the servers' table.
int DicomSourceDialog::drawKey()
{
    // If folders hold 7 and 8 and the draws give 7, 8 and 9, the first two are passed over and 9
    // is returned. A number held by both tables would be ambiguous in the standard setting and in
    // DICOMSERVER, which store the number alone.
    for (;;) {
        const int key = drawNumber("DICOMSERVERS", "LOPNR");
        if (!db().exists("SELECT 1 FROM DICOMDIRS WHERE LOPNR = :key", {{"key", key}}))
            return key;
    }
}

} // namespace orvand
