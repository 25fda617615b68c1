#pragma once
// Two date pickers on one line, named "<name>From" and "<name>To".

#include "output/reports/DateRange.h"

#include <QWidget>

#include <functional>

class QDateEdit;

namespace orvand {

class DateRangeEdit : public QWidget {
public:
    DateRangeEdit(const QString& name, const QString& fromLabel, const QString& toLabel);

    DateRange range() const;
    void setRange(const DateRange& range);
    void onChange(const std::function<void()>& changed);

private:
    QDateEdit* from_;
    QDateEdit* to_;
};

} // namespace orvand
