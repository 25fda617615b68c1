#pragma once
// The places in the editor's menus and button bar where a feature can put its action.

namespace orvand {

enum class EditorPlace {
    // "Arkiv"
    SaveAs,
    Print,
    Sign,
    RestoreOriginal,
    Exit,
    // "Redigera"
    Clipboard,
    Selection,
    TransferSyntax,
    ImageType,
    XrayInfoBox,
    Colors,
    // "Bildverktyg"
    Adjustments,
    Transforms,
    Effects,
    Dicom,
    // "Visa"
    FullScreen,
    ToolWindows,
    ResetTools,
    // The menu bar itself
    SignatureState,
    Unlock,
    // The button bar. A checkable action becomes a check box.
    DeleteButton,
    LayerSwitches,
    ScrambleButtons,
    SaveButtons,
    CloseButton,
};

} // namespace orvand
