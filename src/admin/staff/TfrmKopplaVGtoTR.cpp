/*
 * Shows the clinics not marked inactive, ticked where the caregiver is linked to them, and writes
 * a change of tick to VGKLINIK as soon as it is made. showCaregiver has to come first, because
 * store takes the caregiver from the number kept there; without a number the list stays empty.
 * Closing the dialog neither saves nor takes back a tick.
 */
#include "admin/staff/TfrmKopplaVGtoTR.h"

#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "platform/database/Transaction.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace orvand {

TfrmKopplaVGtoTR::TfrmKopplaVGtoTR(Connection& db, QWidget* parent)
    : QDialog(parent), db_(db), clinics_(new QListWidget)
{
    setWindowTitle("Koppla vårdgivare till klinik");
    clinics_->setObjectName("clinics");
    clinics_->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clinics_);
    layout->addWidget(okCancelButtons(this));
    InitializeForm(this);
    connect(clinics_, &QListWidget::itemChanged, this, &TfrmKopplaVGtoTR::store);
}

void TfrmKopplaVGtoTR::showCaregiver(std::optional<int> caregiverNr)
{
    caregiverNr_ = caregiverNr;
    clinics_->clear();
    if (!caregiverNr)
        return;
    guarded("Det gick inte att fylla i listan med kliniker!", [this] {
        const QList<int> linked =
            db_.integers("SELECT KLINIKNR FROM VGKLINIK WHERE VARDGIVARNR = :nr", {{"nr", caregiverNr_}});
        // IS DISTINCT FROM also keeps clinics whose AKTIV is NULL, which a plain <> 'F' would
        // drop.
        for (const Row& clinic :
             db_.rows("SELECT * FROM TRKLINIK WHERE AKTIV IS DISTINCT FROM 'F' ORDER BY KLINIK")) {
            auto* item = new QListWidgetItem(clinic.text("KLINIK"));
            item->setData(Qt::UserRole, clinic.integer("KLINIKNR"));
            // Ticked before the item joins the list, so that filling it does not emit itemChanged
            // and call store.
            item->setCheckState(linked.contains(clinic.integer("KLINIKNR")) ? Qt::Checked : Qt::Unchecked);
            clinics_->addItem(item);
        }
    });
}

void TfrmKopplaVGtoTR::store(QListWidgetItem* clinic)
{
    const bool ticked = clinic->checkState() == Qt::Checked;
    const bool stored = guarded("Det gick inte att spara uppgifterna!", [&] {
        const Params link{{"VARDGIVARNR", caregiverNr_}, {"KLINIKNR", clinic->data(Qt::UserRole)}};
        Transaction transaction(db_);
        // Removing first means that ticking a clinic already linked still leaves one row.
        db_.remove("VGKLINIK", link);
        if (ticked)
            db_.insert("VGKLINIK", link);
        transaction.commit();
    });
    if (!stored) {
        // Without the blocker, putting the tick back would call store again.
        const QSignalBlocker quietly(clinics_);
        clinic->setCheckState(ticked ? Qt::Unchecked : Qt::Checked);
    }
}

} // namespace orvand
