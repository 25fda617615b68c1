#pragma once
// A range of whole days, with both ends included.

#include <QDate>

namespace orvand {

/// Where a report's range of birth dates begins until the user changes it.
inline const QDate kEarliestBirthDate(1900, 1, 1);

struct DateRange {
    QDate from;
    QDate to;

    /// As a range of birth dates: whether it says nothing about a person.
    bool coversEverybody() const { return from <= kEarliestBirthDate && to >= QDate::currentDate(); }
};

} // namespace orvand
