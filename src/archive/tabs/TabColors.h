#pragma once
// The background colours that the user has chosen for the archive's tabs.
// An invalid colour stands for "none chosen", which is stored as the button-face colour.

#include "archive/tabs/ArchiveTab.h"

#include <QColor>

namespace orvand {

/// Reads a colour name such as "clNavy", a "$" number or a decimal number.
QColor StringToColor(const QString& text);
/// A colour name, or "$" and eight hexadecimal digits.
QString ColorToString(const QColor& color);

QColor tabColor(const ArchiveTab& tab, int index);
void setTabColor(const ArchiveTab& tab, int index, const QColor& color);

} // namespace orvand
