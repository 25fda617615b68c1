// Answers another program's question where a stored picture is.
#pragma once

#include <QString>

namespace orvand {

struct ModuleContext;

/// The picture's path, or that of a JPEG copy when `copyFolder` exists; empty when there is no such
/// picture. Throws for a patient who is locked for the clinic, and when the copy cannot be made.
QString pictureFileFor(const ModuleContext& context, int patientNr, int pictureNr, const QString& copyFolder);

} // namespace orvand
