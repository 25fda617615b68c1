/*
 * Joins two date pickers into one widget that is read and set as a DateRange. It does not check
 * that the first date comes before the second.
 */
#include "output/reports/DateRangeEdit.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>

namespace orvand {

DateRangeEdit::DateRangeEdit(const QString& name, const QString& fromLabel, const QString& toLabel)
    : from_(new QDateEdit), to_(new QDateEdit)
{
    from_->setObjectName(name + "From");
    to_->setObjectName(name + "To");
    for (QDateEdit* edit : {from_, to_})
        edit->setCalendarPopup(true);
    setFocusProxy(from_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    if (!fromLabel.isEmpty())
        row->addWidget(new QLabel(fromLabel));
    row->addWidget(from_, 1);
    row->addWidget(new QLabel(toLabel));
    row->addWidget(to_, 1);
}

DateRange DateRangeEdit::range() const
{
    return {from_->date(), to_->date()};
}

void DateRangeEdit::setRange(const DateRange& range)
{
    from_->setDate(range.from);
    to_->setDate(range.to);
}

// Runs once for each picker that changes. A setRange that alters both dates calls it twice, and
// the first time range() still has the old end.
void DateRangeEdit::onChange(const std::function<void()>& changed)
{
    for (QDateEdit* edit : {from_, to_})
        connect(edit, &QDateEdit::dateChanged, this, changed);
}

} // namespace orvand
