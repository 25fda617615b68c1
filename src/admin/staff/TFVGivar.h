#pragma once
// The caregiver card: creates or edits one row of VARDGIVARE and commits it on "Spara".

#include "core/patients/RegisterReply.h"
#include "platform/database/Connection.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvand {

struct ModuleContext;

class TFVGivar : public QDialog, public RegisterReplyReceiver {
public:
    /// Opens in edit mode, on a new caregiver when there is no number. Throws when it cannot be read.
    TFVGivar(ModuleContext& context, Connection& db, std::optional<int> caregiverNr,
             QWidget* parent = nullptr);

    /// The caregiver on the card; nothing while a new one is unsaved.
    std::optional<int> caregiverNr() const;

    void takeRegisterReply(const RegisterReply& reply) override;
    void done(int result) override;

private:
    QLineEdit* addField(const QString& column);
    void buildFields();
    QLayout* buildButtons();
    QPushButton* addButton(const QString& name, const QString& caption, void (TFVGivar::*command)());
    QLineEdit& field(const QString& column) const { return *fields_.value(column); }

    void read(std::optional<int> caregiverNr);
    void setEditing(bool editing);
    void startNew();
    void startEdit();
    void save();
    void undo();
    void unlockDirectoryName();

    bool isAcceptable(const QString& number) const;
    bool mayStoreNumber();
    Params values() const;
    void numberLeft();
    void deriveSex();

    ModuleContext& context_;
    Connection& db_;
    const PersonalNumberRules rules_ = PersonalNumberRules::load();
    QHash<QString, int> widths_;
    std::optional<Row> stored_;
    /// Where "Ångra" goes back to.
    std::optional<int> lastSaved_;
    bool editing_ = false;
    bool deceased_ = false;

    QWidget* details_;
    QMap<QString, QLineEdit*> fields_;
    QComboBox* type_;
    QPlainTextEdit* note_;
    QPushButton* addPostCodeButton_ = nullptr;
    QList<QPushButton*> viewButtons_;
    QList<QPushButton*> editButtons_;
};

} // namespace orvand
