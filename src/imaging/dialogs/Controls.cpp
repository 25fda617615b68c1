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
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("00000000"));
    return edit;
}

QSpinBox* newSpinBox(const QString& name, int minimum, int maximum, int value)
{
    auto* box = new QSpinBox;
    box->setObjectName(name);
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

void RadioGroup::select(int position) const
{
    buttons->setExclusive(false);
    for (QAbstractButton* button : buttons->buttons())
        button->setChecked(buttons->id(button) == position);
    buttons->setExclusive(true);
}

RadioGroup newRadioGroup(const QString& title, const QString& name, const QStringList& items, int columns,
                         Captions captions)
{
    auto* grid = new QGridLayout;
    QGroupBox* box = newGroupBox(title, grid);
    auto* buttons = new QButtonGroup(box);
    for (int position = 0; position < items.size(); ++position) {
        auto* button = new QRadioButton(items[position]);
        button->setObjectName(name + QString::number(position));
        if (captions == Captions::AsGiven)
            keepUntranslated(button);
        buttons->addButton(button, position);
        grid->addWidget(button, position / columns, position % columns);
    }
    return {box, buttons};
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
