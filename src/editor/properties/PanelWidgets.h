#pragma once
// Pieces that the pages of the attribute panel share, made to fit its narrow tool window.

#include <QBoxLayout>
#include <QComboBox>

#include <optional>

class QLineEdit;
class QScrollArea;
class QToolButton;

namespace orvand {

/// Scrolling past a field must not change it: the wheel goes on to the page.
void ignoreWheel(QWidget* field);
/// For data: it takes the width that it is given, however long its items are.
QComboBox* narrowCombo(const QString& name);
/// For a choice that must be read whole: it asks for the width of its longest item.
QComboBox* wholeCombo(const QString& name);
/// Takes whole numbers from 0 up, or nothing.
QLineEdit* numberField(const QString& name);
QString numberText(std::optional<int> number);
QToolButton* iconButton(const QString& name, const QString& icon, const QString& hint);

/// A column with small gaps.
QVBoxLayout* compactColumn(QWidget* owner, int margin = 3);
/// Takes `content` over, and scrolls it up and down when the window is too low. It is never narrower
/// than the content, so that a narrow window scrolls the whole panel sideways rather than cut its texts.
QScrollArea* scrolled(QWidget* content);

} // namespace orvand
