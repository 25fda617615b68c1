#include "shell/window/Layout.h"

namespace orvand {

namespace {

using enum WindowRegion;
using enum PlaceAccess;

constexpr bool newGroup = true;

constexpr LayoutEntry entries[] = {
    {FileMenu, Place::SearchPatientItem, Clinical},
    {FileMenu, Place::SaveItem, Writer},
    {FileMenu, Place::PrintPreview, Clinical, newGroup},
    {FileMenu, Place::PrinterSettings, Everybody},
    {FileMenu, Place::ClinicPrinterSettings, RemoteAdministrator},
    {FileMenu, Place::ChangePassword, Everybody, newGroup},
    {FileMenu, Place::ChangeSignatureCode, Everybody},
    {FileMenu, Place::RecentPatients, Clinical, newGroup},
    {FileMenu, Place::LogOutItem, Everybody, newGroup},
    {FileMenu, Place::QuitItem, Everybody},
    {XrayMenu, Place::DigoraImport, Writer},
    {ReportMenu, Place::PictureReport, Clinical},
    {ReportMenu, Place::DicomReport, Clinical},
    {ViewMenu, Place::TwainSettings, Everybody},
    {ViewMenu, Place::OwnSettings, Everybody},
    {SystemMenu, Place::SystemRegister, Administrator},
    {HelpMenu, Place::Manual, Everybody},
    {HelpMenu, Place::About, Everybody, newGroup},
    {MenuBar, Place::PatientLockedNotice, Clinical},

    {ButtonBar, Place::PatientButton, Clinical},
    {ButtonBar, Place::PatientCardButton, Clinical},
    {ButtonBar, Place::PatientPhotoButton, Clinical},
    {ButtonBar, Place::SaveButton, Writer, newGroup},
    {ButtonBar, Place::UndoButton, Clinical},
    {ButtonBar, Place::ResetPositionButton, Writer},
    {ButtonBar, Place::PrintButton, Clinical, newGroup},
    {ButtonBar, Place::CephalometryButton, Clinical, newGroup},
    {ButtonBar, Place::ToolButtons, Clinical},
    {ButtonBar, Place::LogOutButton, Everybody, newGroup},
    {ButtonBar, Place::CloseButton, Everybody},

    {AddPictureMenu, Place::AddFromFile, Writer},
    {AddPictureMenu, Place::AddFromTwain, Writer},
    {AddPictureMenu, Place::AddDicomFile, Writer},
    {AddPictureMenu, Place::AddLiveVideo, Writer},
    {AddPictureMenu, Place::AddFromClipboard, Writer},
    {AddPictureMenu, Place::AddFromWia, Writer},
    {AddPictureMenu, Place::AddSeries, Writer},
    {AddPictureMenu, Place::AddVideoFile, Writer, newGroup},
    {AddPictureMenu, Place::AddRecordedVideo, Writer},
    {AddPictureMenu, Place::AddAnyFile, Writer, newGroup},

    {SidePanel, Place::Warning, Clinical},
    {SidePanel, Place::AddPictureButton, Writer},
    {SidePanel, Place::AddXrayButton, Writer},
    {SidePanel, Place::SeriesButton, Writer},
    {SidePanel, Place::EditPictureButton, Clinical},
    {SidePanel, Place::WasteBin, Writer},
    {SidePanel, Place::TwainSource, Clinical},

    {Middle, Place::SeriesDock, Clinical},
    {Middle, Place::Archive, Clinical},
};

} // namespace

std::span<const LayoutEntry> mainWindowLayout()
{
    return entries;
}

} // namespace orvand
