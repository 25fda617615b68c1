#pragma once
// The DICOM object that a save or an export writes: a copy of the open one with the edits in it.

#include "editor/saving/SaveContent.h"
#include "platform/dicom/DicomDataSet.h"

namespace orvand {

bool isSavedAsGrey(const EditorDocument& document);

/// Null when the user has been told why there is none, or has chosen to stop. Throws when the object
/// cannot be fetched or an attribute's value is not valid.
DicomDataSetPtr editedObject(const EditorDocument& document, const SaveContent& content);

} // namespace orvand
