/*
 * Lists the available series by name, keeps each one's number in its list item, and gives back the
 * number of the marked one.
 */
#include "acquisition/series/TfrmSelectBildserie.h"

#include "core/forms/Forms.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>

namespace orvand {

TfrmSelectBildserie::TfrmSelectBildserie(const QList<ImageSeries>& available, QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget)
{
    setObjectName("frmSelectBildserie");
    setWindowTitle("Ta ny bildserie");
    list_->setObjectName("seriesList");
    list_->setHeaderLabel("Namn");
    list_->setRootIsDecorated(false);
    QDialogButtonBox* buttons = okCancelButtons(this);
    // Without series there is nothing to accept, and only cancelling remains.
    buttons->findChild<QPushButton*>("okButton")->setEnabled(!available.isEmpty());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    InitializeForm(this);

    // Constructing the item with the list as parent both inserts it and hands over ownership.
    for (const ImageSeries& series : available)
        (new QTreeWidgetItem(list_, {series.name}))->setData(0, Qt::UserRole, series.number);
    // For an empty list the item is null, so nothing is current and chosen() gives 0.
    list_->setCurrentItem(list_->topLevelItem(0));
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
}

int TfrmSelectBildserie::chosen() const
{
    return list_->currentItem() ? list_->currentItem()->data(0, Qt::UserRole).toInt() : 0;
}

} // namespace orvand
