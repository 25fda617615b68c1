#pragma once
// Commands that change how the document is shown, and nothing that would have to be saved.

namespace orvand {

class EditorFrame;

/// "Dölj ritlager" and "Mätresultat synliga".
void addLayerSwitches(EditorFrame& frame);

/// The three ways to choose the window of a DICOM picture.
void addVoiModes(EditorFrame& frame);

} // namespace orvand
