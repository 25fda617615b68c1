/*
 * Keeps a multipass filter in step with a column of combo boxes. A choice by the user is written
 * straight into the filter and then announced by edited(), while setFilter moves the boxes
 * silently. The number of passes lives only in the radio group and merely decides which boxes are
 * enabled; the choices of disabled passes are kept.
 */
#include "imaging/dialogs/MultiPassEditor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>

namespace orvand {

MultiPassEditor::MultiPassEditor()
    : passCount_(newRadioGroup("Nr of passes", "passCount", {"2", "3", "4"}, 3, Captions::AsGiven))
{
    QStringList names;
    // The position in this list is what gets stored as the pass's filter, so the names must keep
    // the order of BuiltInFilters().
    for (const TGraphicFilter& filter : BuiltInFilters())
        names.append(filter.FilterName);

    auto* form = new QFormLayout(this);
    form->setContentsMargins({});
    for (int pass = 0; pass < 4; ++pass) {
        filters_[pass] = newCombo(QString("FilterCombo%1").arg(pass + 1), names,
                                  [this, pass](int index) { filter_.Filters[pass] = index; });
        form->addRow(QString("Filter %1").arg(pass + 1), filters_[pass]);
        // The first pass has nothing before it to be combined with, so there are four filters but
        // three modes, and pass uses mode pass - 1.
        if (pass == 0)
            continue;
        modes_[pass - 1] =
            newCombo(QString("Funct%1").arg(pass), CombineModeNames(),
                     [this, pass](int index) { filter_.Modes[pass - 1] = static_cast<CombineMode>(index); });
        form->addRow(QString("Aritmetik %1").arg(pass), modes_[pass - 1]);
    }
    form->addRow(passCount_);

    passCount_->setIndex(0);
    connect(passCount_->buttons(), &QButtonGroup::idClicked, this, &MultiPassEditor::enablePasses);
    enablePasses();
    // A combo box selects its first item when filled, so the boxes are brought in line with the
    // empty filter here.
    setFilter({});
}

QComboBox* MultiPassEditor::newCombo(const QString& name, const QStringList& items,
                                     const std::function<void(int)>& take)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    // activated is sent for a user's choice alone; currentIndexChanged would also fire from
    // setFilter.
    connect(combo, &QComboBox::activated, this, [this, take](int index) {
        take(index);
        Q_EMIT edited();
    });
    return combo;
}

void MultiPassEditor::setFilter(const TMultiPassFilter& filter)
{
    filter_ = filter;
    for (int pass = 0; pass < 4; ++pass) {
        // A pass without a filter gives -1, which leaves the box blank.
        filters_[pass]->setCurrentIndex(filter.Filters[pass].value_or(-1));
        if (pass > 0)
            modes_[pass - 1]->setCurrentIndex(static_cast<int>(filter.Modes[pass - 1]));
    }
}

int MultiPassEditor::passes() const
{
    return passCount_->index() + 2;
}

void MultiPassEditor::enablePasses()
{
    for (int pass = 1; pass < 4; ++pass) {
        filters_[pass]->setEnabled(pass < passes());
        modes_[pass - 1]->setEnabled(pass < passes());
    }
}

} // namespace orvand
