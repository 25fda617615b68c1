/*
 * Lists the DICOM servers and folders from the database by name and returns the LOPNR of the one
 * picked. The list is filled once, when the dialog is made.
 */
#include "acquisition/dicom/TfrmSelectDicomServer.h"

#include "core/db/Catalogue.h"
#include "core/forms/Forms.h"
#include "platform/database/Connection.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>

namespace orvand {
namespace {

// Without DICOMSERVERS the list is empty, even if DICOMDIRS exists. UNION drops equal rows, so the
// same number and name in both tables appears once, and the sorting covers both tables together.
Rows targets(Connection& db)
{
    if (!checkIfTableExists(db, "DICOMSERVERS"))
        return {};
    const QString folders =
        checkIfTableExists(db, "DICOMDIRS") ? "UNION SELECT LOPNR, SERVERNAMN FROM DICOMDIRS " : "";
    return db.rows("SELECT LOPNR, SERVERNAMN FROM DICOMSERVERS " + folders + "ORDER BY SERVERNAMN");
}

} // namespace

TfrmSelectDicomServer::TfrmSelectDicomServer(Connection& db, QWidget* parent)
    : QDialog(parent), list_(new QListWidget)
{
    setWindowTitle("Välj standard DICOM-server");
    list_->setObjectName("servers");
    auto* group = new QGroupBox("DICOM-server");
    (new QVBoxLayout(group))->addWidget(list_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(okCancelButtons(this));
    InitializeForm(this);

    // The number travels with the item, so two targets with the same name can still be told apart
    // by choose.
    for (const Row& row : targets(db))
        (new QListWidgetItem(row.text("SERVERNAMN"), list_))->setData(Qt::UserRole, row.integer("LOPNR"));
}

std::optional<int> TfrmSelectDicomServer::choose(Connection& db, QWidget* parent)
{
    TfrmSelectDicomServer dialog(db, parent);
    if (dialog.exec() != Accepted || dialog.list_->selectedItems().isEmpty())
        return std::nullopt;
    return dialog.list_->selectedItems().first()->data(Qt::UserRole).toInt();
}

} // namespace orvand
