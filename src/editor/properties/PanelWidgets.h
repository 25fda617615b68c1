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
/// Takes whole numbers from 0 up, or nothing.
QLineEdit* numberField(const QString& name);
QString numberText(std::optional<int> number);
QToolButton* iconButton(const QString& name, const QString& icon, const QString& hint);

/// A column with small gaps.
QVBoxLayout* compactColumn(QWidget* owner, int margin = 3);
/// Takes `content` over, and scrolls it when the window is too small.
QScrollArea* scrolled(QWidget* content);

} // namespace orvand
