#pragma once
// Named controls for the adjustment dialogs, and reading numbers from their text boxes.

#include "core/widgets/RadioGroup.h"

#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QSpinBox;

namespace orvand {

/// A short, right-aligned text box.
QLineEdit* newNumberEdit(const QString& name);
QSpinBox* newSpinBox(const QString& name, int minimum, int maximum, int value = 0);
QCheckBox* newCheckBox(const QString& text, const QString& name, bool checked);
QGroupBox* newGroupBox(const QString& title, QLayout* content);

enum class Captions { Translated, AsGiven };

/// The buttons are named `name` followed by their position; none is chosen.
RadioGroup* newRadioGroup(const QString& title, const QString& name, const QStringList& items, int columns,
                          Captions captions = Captions::Translated);

/// Both throw, quoting the text, when it is no such number.
int integerIn(const QLineEdit& edit);
double decimalIn(const QLineEdit& edit);

} // namespace orvand
