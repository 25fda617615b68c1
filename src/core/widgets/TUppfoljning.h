#pragma once
// A report's filter box: a list of values to tick, and the choice whether a row must have all of the
// ticked values or any of them. The report turns the ticks into its query's conditions.

#include "core/widgets/TCheckedGroupBox.h"

class QListWidget;

namespace orvand {

class RadioGroup;

class TUppfoljning : public TCheckedGroupBox {
public:
    explicit TUppfoljning(const QString& caption, QWidget* parent = nullptr);

    /// "AND", or "OR" as from the start. Never translated, so it is safe in a statement.
    QString AndOr() const;
    void setAndOr(const QString& andOr);
    void setAndOrVisible(bool visible);

    /// Replaces the list with these values, none of them ticked.
    void setValues(const QStringList& values);
    QStringList tickedValues() const;
    QListWidget& checkList() const { return *list_; }

private:
    RadioGroup* andOr_;
    QListWidget* list_;
};

} // namespace orvand
