#include "admin/dicom/TfrmAllDropDownData.h"

#include "admin/register/ListPage.h"
#include "core/forms/Forms.h"

#include <QDialogButtonBox>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvand {

TfrmAllDropDownData::TfrmAllDropDownData(Connection& db, QWidget* parent)
    : QDialog(parent), list_(new ListPage("groups", {{"Namn", "GRUPPNAMN", 35}, {"Datamask", "DATAMASK"}}))
{
    setObjectName("frmAllDropDownData");
    setWindowTitle("Välj flervalsdatagrupp");
    list_->setSource("DROPDOWNDATA", "LOPNR",
                     [&db] { return db.rows("SELECT * FROM DROPDOWNDATA ORDER BY GRUPPNAMN"); });
    connect(list_->grid(), &QTreeView::doubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(okCancelButtons(this));
    resize(fontMetrics().height() * 32, fontMetrics().height() * 22);
    InitializeForm(this);
    list_->reload();
}

std::optional<Row> TfrmAllDropDownData::chosenGroup() const
{
    return list_->current();
}

} // namespace orvand
