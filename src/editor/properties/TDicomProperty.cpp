/*
 * Builds one foldable row for a DICOM attribute: a caption, a toggle button and an editor chosen
 * by the input type. The constructor has makeField() create that editor, which sets just one of
 * memo_, line_ and combo_. The two left null tell the methods that read, fill and lock the row
 * which branch to take. Typing in any of the editors comes out as OnChange, while filling the row
 * from code stays silent.
 */
#include "editor/properties/TDicomProperty.h"

#include "core/forms/Forms.h"
#include "editor/properties/PanelWidgets.h"
#include "platform/dicom/DicomDictionary.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace orvand {

namespace {

constexpr int kMemoHeight = 80;
constexpr int kButtonSide = 18;

QString captionOf(DicomTag tag)
{
    const QString name = DicomDictionary::GetName(tag).trimmed();
    return name.isEmpty() ? QString("%1,%2").arg(tag.group).arg(tag.element) : name;
}

} // namespace

// field_ is declared last in the class, so makeField() runs after line_, combo_ and memo_ have
// been set to null. Declared before them, it would have its assignments wiped out again.
TDicomProperty::TDicomProperty(DicomTag tag, TDicomInputType type, QWidget* parent)
    : QWidget(parent), tag_(tag), expandButton_(new QToolButton), field_(makeField(type))
{
    setObjectName(QString::asprintf("%04X,%04X", tag.group, tag.element));
    auto* label = new QLabel(captionOf(tag));
    keepUntranslated(label);
    // The label claims no width, so a long name cannot widen the panel; the tooltip shows it
    // whole.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setToolTip(label->text() + " (" + objectName() + ')');
    expandButton_->setFixedSize(kButtonSide, kButtonSide);
    expandButton_->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->setVerticalSpacing(1);
    layout->setColumnStretch(1, 1);
    layout->addWidget(expandButton_, 0, 0);
    layout->addWidget(label, 0, 1);
    layout->addWidget(field_, 1, 0, 1, 2);
    setExpanded(false);
    connect(expandButton_, &QToolButton::clicked, this, [this] { setExpanded(!IsExpanded()); });
}

QWidget* TDicomProperty::makeField(TDicomInputType type)
{
    if (type == TDicomInputType::ditMemo) {
        memo_ = new QPlainTextEdit;
        memo_->setFixedHeight(kMemoHeight);
        memo_->setTabChangesFocus(true);
        connect(memo_, &QPlainTextEdit::textChanged, this, &TDicomProperty::OnChange);
        return memo_;
    }
    if (type == TDicomInputType::ditList) {
        combo_ = narrowCombo({});
        combo_->setEditable(true);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        // Must follow setEditable(true), which creates the line edit together with a completer
        // that would finish the user's typing.
        combo_->setCompleter(nullptr);
        connect(combo_, &QComboBox::currentTextChanged, this, &TDicomProperty::OnChange);
        return combo_;
    }
    line_ = new QLineEdit;
    connect(line_, &QLineEdit::textEdited, this, &TDicomProperty::OnChange);
    return line_;
}

QString TDicomProperty::InputValue() const
{
    // The editor separates lines by a bare line feed, the value by CR LF: "A\nB" is returned as
    // "A\r\nB".
    if (memo_)
        return memo_->toPlainText().replace("\n", "\r\n");
    return combo_ ? combo_->currentText() : line_->text();
}

void TDicomProperty::setInputValue(const QString& value)
{
    // Blocks this row's signals, not the editor's, so the editor still updates itself while
    // OnChange is held back.
    const QSignalBlocker quiet(this);
    if (memo_) {
        memo_->setPlainText(value);
    } else if (line_) {
        line_->setText(value);
        line_->setCursorPosition(0);
    } else {
        // A list that has been made non-editable can show just its own items, so an unknown value
        // is added first.
        if (!combo_->isEditable() && combo_->findText(value) < 0)
            combo_->addItem(value);
        // An unknown value gives index -1, which clears the field. The text must therefore be set
        // afterwards; a non-editable list ignores that call.
        combo_->setCurrentIndex(combo_->findText(value));
        combo_->setEditText(value);
    }
}

void TDicomProperty::setInputReadOnly(bool readOnly)
{
    // A combo box has no read-only mode, so it is disabled instead.
    if (memo_)
        memo_->setReadOnly(readOnly);
    else if (line_)
        line_->setReadOnly(readOnly);
    else
        combo_->setEnabled(!readOnly);
}

void TDicomProperty::setExpanded(bool expanded)
{
    field_->setVisible(expanded);
    expandButton_->setText(expanded ? "-" : "+");
}

} // namespace orvand
