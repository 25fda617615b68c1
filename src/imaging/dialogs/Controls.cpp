/*
 * Builds controls that carry an object name, and turns the text of number boxes into values or a
 * readable error. Parsing yields an optional, and one shared helper either unwraps it or throws
 * with the user's own text in quotes.
 */
#include "imaging/dialogs/Controls.h"

#include "core/forms/Forms.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "platform/Error.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace orvand {

namespace {

// The complaint is translated here, at the moment of failure, so callers pass the Swedish source
// text. The quoted input stays as typed: "abc" comes first, then the complaint.
template <typename Number>
Number required(const std::optional<Number>& number, const QLineEdit& edit, const QString& complaint)
{
    if (!number)
        throw Error('"' + edit.text() + "\" " + TranslateText(complaint));
    return *number;
}

} // namespace

QLineEdit* newNumberEdit(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    // Room for eight digits in the box's font at this moment; a font set later does not change the
    // width.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("00000000"));
    return edit;
}

QSpinBox* newSpinBox(const QString& name, int minimum, int maximum, int value)
{
    auto* box = new QSpinBox;
    box->setObjectName(name);
    // The range must come first: a new QSpinBox allows 0 to 99 and would clamp a value outside
    // that.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QCheckBox* newCheckBox(const QString& text, const QString& name, bool checked)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QGroupBox* newGroupBox(const QString& title, QLayout* content)
{
    auto* box = new QGroupBox(title);
    box->setLayout(content);
    return box;
}

RadioGroup* newRadioGroup(const QString& title, const QString& name, const QStringList& items, int columns,
                          Captions captions)
{
    auto* group = new RadioGroup(title, items, columns);
    for (QAbstractButton* button : group->buttons()->buttons()) {
        // The name ends in the button's id in the group, so "passCount" with id 0 becomes
        // "passCount0".
        button->setObjectName(name + QString::number(group->buttons()->id(button)));
        if (captions == Captions::AsGiven)
            keepUntranslated(button);
    }
    return group;
}

int integerIn(const QLineEdit& edit)
{
    return required(parseInt(edit.text()), edit, "är inte ett giltigt heltal.");
}

double decimalIn(const QLineEdit& edit)
{
    return required(parseDecimal(edit.text()), edit, "är inte ett giltigt tal.");
}

} // namespace orvand
