/*
 * Builds the form for one row of DROPDOWNDATA, where only the name is required. The fields are
 * tied to their columns by name, and the row is saved together with the page, not by the dialog
 * itself.
 */
#include "admin/dropdown/TfrmAddEditDropDownData.h"

#include "admin/dropdown/TfrmDatamasker.h"

#include <QLineEdit>

namespace orvand {

TfrmAddEditDropDownData::TfrmAddEditDropDownData(RegisterSession& session, std::optional<Row> row,
                                                 QWidget* parent)
    : RowDialog(session, "DROPDOWNDATA", Saving::WithThePage, std::move(row), parent)
{
    beginGroup("Flervalsdatagruppens egenskaper");
    addRequiredText("Namn:", "GRUPPNAMN");
    addChoice("Datatyp:", "DATATYP", numbered({"Sträng", "Nummer"}));
    // The examples are only for reading: nothing is carried back to the mask field.
    addWithButton("Datamask:", textField("DATAMASK"), "showMasks", "Datamasker...",
                  [this] { TfrmDatamasker(this).exec(); });
    addChoice("Flervalsdatatyp:", "DROPDOWNTYP",
              numbered({"Redigerbar lista", "Ingen lista", "Lista (ej redigerbar)"}));
    finish("frmAddEditDropDownData", "Ny/redigera flervalsdatagrupp");
}

} // namespace orvand
