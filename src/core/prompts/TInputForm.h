#pragma once
// The one-field input dialog behind InputQueryForm.

#include "core/prompts/PromptService.h"

#include <QDialog>

class QLineEdit;

namespace orvand {

class TInputForm : public QDialog {
public:
    explicit TInputForm(const InputPrompt& prompt, QWidget* parent = nullptr);

    QString value() const;

private:
    QLineEdit* edit_;
};

} // namespace orvand
