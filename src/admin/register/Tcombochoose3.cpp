/*
 * Shows a dialog with one combo box above OK and Cancel; the caller passes the items and reads
 * back the position of the chosen one through ItemIndex() afterwards.
 */
#include "admin/register/Tcombochoose3.h"

#include "admin/patients/DialogParts.h"
#include "core/forms/Forms.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace orvand {

Tcombochoose3::Tcombochoose3(const QString& caption, const QString& groupCaption, const QStringList& items,
                             QWidget* parent)
    : QDialog(parent), list_(named<QComboBox>("choices"))
{
    setWindowTitle(caption);
    keepUntranslated(list_);
    list_->addItems(items);
    // Must follow addItems(): filling an empty QComboBox selects its first entry, and ItemIndex()
    // would then give 0 instead of -1.
    list_->setCurrentIndex(-1);
    list_->setMinimumContentsLength(40);
    auto* group = new QGroupBox(groupCaption);
    (new QVBoxLayout(group))->addWidget(list_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(okCancelButtons(this));
    InitializeForm(this);
}

int Tcombochoose3::ItemIndex() const
{
    return list_->currentIndex();
}

} // namespace orvand
