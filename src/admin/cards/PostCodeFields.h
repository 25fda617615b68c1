#pragma once
// Joins a card's post code and place fields to the table POS: a typed code fills in its place, and
// an unknown one can be added.

#include <QObject>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace orvand {

class Connection;

class PostCodeFields : public QObject {
public:
    /// Lives as long as `code`. `next` gets the focus when the place was found.
    PostCodeFields(Connection& db, QLineEdit* code, QLineEdit* place, QAbstractButton* add, QWidget* next);

private:
    void lookUp();
    void addPair();

    Connection& db_;
    QLineEdit* code_;
    QLineEdit* place_;
    QAbstractButton* add_;
    QWidget* next_;
};

} // namespace orvand
