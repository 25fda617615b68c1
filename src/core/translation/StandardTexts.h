#pragma once
// Swedish words, passed through the language file, for the texts that Qt shows by itself: standard
// buttons, the file and colour dialogs and the edit fields' context menus.

namespace orvand {

/// Does nothing when already installed.
void installStandardTexts();
/// Must be called before the module is unloaded.
void removeStandardTexts();

} // namespace orvand
