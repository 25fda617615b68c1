// The pieces that the host's three small windows are made of.
#pragma once

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvand {

// The field is made without a parent; the form's widget takes it over. An "&" in the caption gives
// the field an Alt key through its label.
inline QLineEdit* addField(QFormLayout& form, const QString& caption, const QString& name,
                           int maxLength = 255)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    // Room for about 36 characters, whatever maxLength allows.
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 36);
    form.addRow(caption, field);
    return field;
}

inline QLineEdit* addSecretField(QFormLayout& form, const QString& caption, const QString& name)
{
    QLineEdit* field = addField(form, caption, name);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

inline QLabel* addNote(QFormLayout& form, const QString& text)
{
    auto* note = new QLabel(text);
    // Keeps a "<" in the text from being read as markup.
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    form.addRow(note);
    return note;
}

} // namespace orvand
