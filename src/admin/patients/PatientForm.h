#pragma once
// The data fields of the patient card, each named after its column of KUNDER.

#include "platform/database/Row.h"

#include <QMap>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;

namespace orvand {

struct ModuleContext;

class PatientForm : public QWidget {
public:
    explicit PatientForm(const ModuleContext& context);

    QLineEdit* field(const QString& column) const { return fields_.value(column); }
    /// The row that holds the field, for the buttons that belong beside it.
    QHBoxLayout* beside(const QString& column) const { return rows_.value(column); }

    /// Empties the fields first.
    void showValues(const Params& columns);
    /// A column that has no field is only carried along to values().
    void setValues(const Params& columns);
    QString value(const QString& column) const;
    /// Everything but the patient number.
    Params values() const;
    void setEditable(bool editable);

private:
    QMap<QString, QLineEdit*> fields_;
    QMap<QString, QHBoxLayout*> rows_;
    QCheckBox* vkf_;
    QPlainTextEdit* notes_;
    QVariantMap carried_;
    bool hasForeignId_ = true;
};

} // namespace orvand
