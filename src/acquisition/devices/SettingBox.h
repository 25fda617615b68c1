#pragma once
// The capture windows' check boxes, which remember themselves.

#include "core/settings/Setting.h"

#include <QString>

class QCheckBox;

namespace orvand {

/// Shows a switch, named after its key, and writes it at once.
QCheckBox* settingBox(const QString& caption, const Setting& setting);

} // namespace orvand
