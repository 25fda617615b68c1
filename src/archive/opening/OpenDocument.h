#pragma once
// Hands a file to the program that the desktop associates with it.

#include <QString>

namespace orvand {

/// A file that is not a picture, video or document, by its name and its content, is refused with a
/// message.
void openDocument(const QString& path);

} // namespace orvand
