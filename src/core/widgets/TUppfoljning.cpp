/*
 * Shows the AND/OR choice above a list of values to tick, and reads both back as strings for a
 * query. The constructor chooses a connective at once, so AndOr finds a checked button.
 */
#include "core/widgets/TUppfoljning.h"

#include "core/widgets/RadioGroup.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace orvand {

namespace {
// A text's place here is its button's index, and setAndOr counts on this order.
const QStringList connectives{"AND", "OR"};
}

TUppfoljning::TUppfoljning(const QString& caption, QWidget* parent)
    : TCheckedGroupBox(caption, parent), andOr_(new RadioGroup("Koppling", connectives, 2)),
      list_(new QListWidget)
{
    setAndOr("OR");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(andOr_);
    layout->addWidget(list_, 1);
}

QString TUppfoljning::AndOr() const
{
    return connectives.at(andOr_->index());
}

void TUppfoljning::setAndOr(const QString& andOr)
{
    // Any text but exactly "AND", such as "and", chooses "OR".
    andOr_->setIndex(andOr == "AND" ? 0 : 1);
}

void TUppfoljning::setAndOrVisible(bool visible)
{
    andOr_->setVisible(visible);
}

void TUppfoljning::setValues(const QStringList& values)
{
    list_->clear();
    // Giving the list as parent both adds the item and hands over its ownership.
    for (const QString& value : values)
        (new QListWidgetItem(value, list_))->setCheckState(Qt::Unchecked);
}

QStringList TUppfoljning::tickedValues() const
{
    QStringList values;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->checkState() == Qt::Checked)
            values << list_->item(row)->text();
    }
    return values;
}

} // namespace orvand
