#pragma once
// "Spara som...": writes a copy of the open picture to a file of the user's choice. The document and its
// unsaved edits stay as they are.

namespace orvand {

class EditorDocument;

/// Asks for the file, and reports the outcome.
void exportPicture(const EditorDocument& document);

} // namespace orvand
