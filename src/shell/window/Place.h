// The places in the main window where a feature can put a command or a widget.
// Layout.cpp says where each one is, and who may use it.
#pragma once

namespace orvand {

enum class Place {
    // The main menu
    SearchPatientItem,
    SaveItem,
    PrintPreview,
    PrinterSettings,
    ClinicPrinterSettings,
    ChangePassword,
    ChangeSignatureCode,
    RecentPatients,
    LogOutItem,
    QuitItem,
    DigoraImport,
    PictureReport,
    DicomReport,
    TwainSettings,
    OwnSettings,
    SystemRegister,
    Manual,
    About,
    PatientLockedNotice,

    // The button bar
    PatientButton,
    PatientCardButton,
    PatientPhotoButton,
    SaveButton,
    UndoButton,
    ResetPositionButton,
    PrintButton,
    CephalometryButton,
    ToolButtons,
    LogOutButton,
    CloseButton,

    // The menu of the button "Lägg till bild..."
    AddFromFile,
    AddFromTwain,
    AddDicomFile,
    AddLiveVideo,
    AddFromClipboard,
    AddFromWia,
    AddSeries,
    AddVideoFile,
    AddRecordedVideo,
    AddAnyFile,

    // The side panel, from the top
    Warning,
    AddPictureButton,
    AddXrayButton,
    SeriesButton,
    EditPictureButton,
    WasteBin,
    TwainSource,

    // The middle of the window
    Archive,
    SeriesDock,
};

} // namespace orvand
