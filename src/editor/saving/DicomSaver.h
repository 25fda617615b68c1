#pragma once
// Saves an open DICOM object to a server or a folder. A refusal or a failed store has been shown; neither
// that nor an exception has changed the document or its record.

#include "editor/saving/SaveContent.h"

namespace orvand {

class ImageHandler;

bool saveDicomObject(EditorDocument& document, const SaveContent& content, SaveMode mode,
                     ImageHandler* target);

} // namespace orvand
