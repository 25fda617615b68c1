#pragma once
// The capture windows' check boxes, which remember themselves.

#include <QString>

class QCheckBox;

namespace orvand {

/// Shows a switch of the section "Miscellaneous", after which it is named, and writes it at once.
QCheckBox* settingBox(const QString& caption, const QString& setting, bool standard = false);

} // namespace orvand
