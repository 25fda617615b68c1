#pragma once
// Saves an open picture file: one of the archive through the picture store, and one that another program
// delivered back into its own file and record. A failure has been shown, and has changed nothing.

#include "editor/saving/SaveContent.h"

namespace orvand {

bool saveArchivePicture(EditorDocument& document, const SaveContent& content, SaveMode mode);
/// Throws when the file cannot be written.
void saveExternalPicture(EditorDocument& document, const SaveContent& content);

} // namespace orvand
