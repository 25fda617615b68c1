// Takes the clipboard's picture into the archive.
#pragma once

#include "acquisition/intake/Intake.h"

namespace orvand {

/// `file` says whose picture it is and how to treat it; its path is filled in here. False, after a
/// message, when the clipboard holds no picture.
bool addFromClipboard(Intake& intake, IntakeFile file);

} // namespace orvand
