#pragma once
// A dialog with one list to choose from.

#include <QDialog>

class QComboBox;

namespace orvand {

class Tcombochoose3 : public QDialog {
public:
    /// The captions are translated and the items are not. Nothing is chosen at first.
    Tcombochoose3(const QString& caption, const QString& groupCaption, const QStringList& items,
                  QWidget* parent);

    /// -1 when nothing was chosen.
    int ItemIndex() const;

private:
    QComboBox* list_;
};

} // namespace orvand
