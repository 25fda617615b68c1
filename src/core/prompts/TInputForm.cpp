/*
 * Builds a dialog with a label, one line edit and OK and Cancel buttons, and lets the caller read
 * the typed text through value().
 */
#include "core/prompts/TInputForm.h"

#include "core/forms/Forms.h"
#include "core/util/Texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvand {

TInputForm::TInputForm(const InputPrompt& prompt, QWidget* parent) : QDialog(parent), edit_(new QLineEdit)
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    edit_->setObjectName("valueEdit");
    edit_->setMinimumWidth(fontMetrics().averageCharWidth() * 42);

    auto* layout = new QVBoxLayout(this);
    // Ties the window to the layout's size hint, so a longer prompt text enlarges it and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(edit_);
    layout->addWidget(okCancelButtons(this));
    InitializeForm(this);

    setWindowTitle(prompt.caption);
    label->setText(withLineFeeds(prompt.prompt));
    // With 0, QLineEdit keeps its own default limit.
    if (prompt.maxLength > 0)
        edit_->setMaxLength(prompt.maxLength);
    if (!prompt.passwordChar.isNull()) {
        edit_->setEchoMode(QLineEdit::Password);
        // The style property takes the character's code as a number: '*' is written as 42.
        edit_->setStyleSheet(
            QString("lineedit-password-character: %1").arg(int(prompt.passwordChar.unicode())));
    }
    edit_->setText(prompt.value);
    // Typing at once replaces the proposed value.
    edit_->selectAll();
    edit_->setFocus();
}

QString TInputForm::value() const
{
    return edit_->text();
}

} // namespace orvand
