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
    /// The same, but none while the box itself is unticked.
    QStringList chosenValues() const { return isChecked() ? tickedValues() : QStringList(); }
    QListWidget& checkList() const { return *list_; }

    // For FilterCriteria.h. These go into statements as they stand, so they never hold a user's text.
    QString TableName;
    QString FieldName;
    /// Narrows the values to choose from: a whole WHERE clause.
    QString valueCondition;
    /// Joins the table to the report's query.
    QString Koppling = "1 = 1";
    /// The condition for one value under "AND", with :value in the value's place.
    QString ExtraSQL;

private:
    RadioGroup* andOr_;
    QListWidget* list_;
};

} // namespace orvand
