#pragma once
// Hands a file to the program that the desktop associates with it.

#include <QString>

namespace orvand {

/// True for programs, scripts and launchers, judged by both name and content.
bool isLaunchable(const QString& path);

/// A file that the desktop would run, not show, is refused with a message.
void openDocument(const QString& path);

} // namespace orvand
