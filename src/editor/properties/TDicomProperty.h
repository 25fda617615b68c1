#pragma once
// One DICOM attribute in the panel: its name, a button that folds it, and a field for its value.

// moc cannot parse <compare> when it comes first.
#ifndef Q_MOC_RUN
#include "platform/dicom/DicomTag.h"
#endif

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace orvand {

enum class TDicomInputType { ditString, ditList, ditMemo };

class TDicomProperty : public QWidget {
    Q_OBJECT

public:
    /// Collapsed and empty.
    TDicomProperty(DicomTag tag, TDicomInputType type, QWidget* parent = nullptr);

    DicomTag tag() const { return tag_; }
    /// Null unless the row is of the type ditList.
    QComboBox* ComboBox() const { return combo_; }

    QString InputValue() const;
    void setInputValue(const QString& value);
    void setInputReadOnly(bool readOnly);

    bool IsExpanded() const { return !field_->isHidden(); }
    void setExpanded(bool expanded);

Q_SIGNALS:
    /// Not for setInputValue().
    void OnChange();

private:
    QWidget* makeField(TDicomInputType type);

    DicomTag tag_;
    QToolButton* expandButton_;
    QLineEdit* line_ = nullptr;
    QComboBox* combo_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QWidget* field_;
};

} // namespace orvand
