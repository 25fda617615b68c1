#pragma once
// Asks for the text of a stamp or a measurement, and offers the site's ready-made texts.

#include <QDialog>

class QComboBox;

namespace orvand {

class Connection;
struct UserTextQuestion;

class TfrmObjektInputBox : public QDialog {
public:
    /// The question's own text when the user cancels.
    static QString ObjektinputBox(Connection& db, const UserTextQuestion& question, QWidget* parent);

private:
    TfrmObjektInputBox(const UserTextQuestion& question, const QStringList& templates, QWidget* parent);

    QComboBox* text_;
};

} // namespace orvand
