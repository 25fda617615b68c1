#pragma once
// The details of one user: name, secrets, type and rights. The stored secrets cannot be read back, so
// their fields stay empty until a new one is typed.

#include "platform/database/Row.h"

#include <QGroupBox>

#include <set>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace orvand {

class UserForm : public QGroupBox {
public:
    UserForm();

    /// Without a row the form is blank, as for a new user.
    void display(const std::optional<Row>& user, const QString& caregiver);
    void setUserType(const QString& swedishName);
    void setEditable(bool editable);

    /// Tells the user what is missing or too short, and has new secrets confirmed.
    bool validate();

    /// The columns of USERS, without the secrets.
    Params values() const;
    /// Empty when unchanged.
    QString password() const;
    QString signatureCode() const;

private:
    QWidget* buildRights();
    bool checkField(QLineEdit* field);
    bool checkSecret(QLineEdit* field, const QString& tooShort, const QString& caption,
                     const QString& prompt);

    std::optional<Row> user_;
    QLineEdit* name_;
    QLineEdit* password_;
    QComboBox* type_;
    QDateEdit* passwordDate_;
    QLineEdit* signatureCode_;
    QLineEdit* caregiver_;
    QList<QCheckBox*> rights_;
    /// Typed in and not yet checked.
    std::set<QLineEdit*> changed_;
    bool checking_ = false;
};

} // namespace orvand
