#pragma once
// The program's settings, each declared once. The sections and keys are those of files that are already
// stored: they keep their spelling, case included. Settings whose keys are made from a name (a window's,
// a server's, a grouping's) are not here: their readers build the key.

#include "core/settings/Setting.h"
#include "core/settings/SpeechRanges.h"

namespace orvand::settings {

using enum Setting::Store;
using enum Setting::Type;

// Miscellaneous
inline const Setting startMaximized =
    declareSetting({Workstation, "Miscellaneous", "StartMaximized", ExactFlag, "0"});
inline const Setting closePreview =
    declareSetting({Workstation, "Miscellaneous", "ClosePreview", ExactFlag, "0"});
inline const Setting textCompletion =
    declareSetting({Workstation, "Miscellaneous", "UseTextCompletion", Flag, "1"});
inline const Setting searchWithEnter =
    declareSetting({Workstation, "Miscellaneous", "SearchWithEnter", ExactFlag, "0"});
/// The text that a patient search starts with, and the field that it starts in.
inline const Setting searchText = declareSetting({Workstation, "Miscellaneous", "SearchAutoText", Text});
inline const Setting searchField = declareSetting({Workstation, "Miscellaneous", "SearchStart", Number, "0"});
/// The search page that an address is looked up on, with %searchname% and %searchadress% for the
/// patient's. By default a name that cannot resolve: patient data goes nowhere until the site has chosen.
inline const Setting addressSearchUrl = declareSetting(
    {Workstation, "Miscellaneous", "AddressSearchURL", Text,
     "https://personsok.invalid/SearchMixed.aspx?SearchType=4&UCSB%3aWflWhite=1a1b&UCSB%3aWflPink=4a"
     "&UCSB%3aTextBoxWho=%searchname%&UCSB%3aTextBoxWhere=%searchadress%"});
inline const Setting firstLetterCapital =
    declareSetting({Workstation, "Miscellaneous", "FirstLetterCapital", ExactFlag, "0"});
/// How many columns the picture categories are shown in; 0 for one line each.
inline const Setting categoryColumns =
    declareSetting({Workstation, "Miscellaneous", "BildKategoriColumns", Number, "0", 0, 5});
inline const Setting gridSize = declareSetting({Workstation, "Miscellaneous", "GridSize", Number, "1"});
/// Whether the print dialog comes up before a text report is printed.
inline const Setting printDialog =
    declareSetting({Workstation, "Miscellaneous", "PrinterDialog", ExactFlag, "1"});
/// How the import window sorts a folder: one of its seven orders.
inline const Setting importSortOrder =
    declareSetting({Workstation, "Miscellaneous", "SortOrder", Number, "0", 0, 6});

/// The archive's grouping tab behind its pictures, as a colour name.
inline const Setting groupingBackground =
    declareSetting({Workstation, "Miscellaneous", "BildgruppBKGColor", Text, "clBtnFace"});

/// Whether a grouping tab arranges its groups in rows.
inline const Setting groupsInRows =
    declareSetting({Workstation, "Bildgruppering", "RowSelect", ExactFlag, "0"});
/// Written as -1 when on. Other programs may write True or False, which its reader takes too.
inline const Setting scaleGroupings =
    declareSetting({Workstation, "Miscellaneous", "SkalaAutomatisktOmBildgrupp", Flag, "1"});
/// Whether choosing a picture brings up all those of the same date.
inline const Setting chooseAllFromDate =
    declareSetting({Workstation, "Miscellaneous", "AutoChooseAllFromDate", ExactFlag, "0"});
/// The slide show's seconds for each picture.
inline const Setting slideSeconds = declareSetting({Workstation, "Bildvisning", "ShowTime", Number, "10"});

// Windows
inline const Setting editorStartsMaximized =
    declareSetting({Workstation, "DicomBildEditor", "WindowStateMaximized", Flag, "1"});
inline const Setting comparisonStartsMaximized =
    declareSetting({Workstation, "CompareBilder", "WindowStateMaximized", Flag, "1"});
/// The magnifying lens of the editor and the comparison, in pixels.
inline const Setting lensSize =
    declareSetting({Workstation, "ImageEditor", "EffectSizeX", Number, "200", 50, 1000});
/// 1 for the editor's colours for a dark room; any other number for the standard ones.
inline const Setting editorColourScheme =
    declareSetting({Workstation, "DicomBildEditor", "ColorScheme", Number, "0"});
/// Whether the results of measurements are drawn on the picture.
inline const Setting showMeasurements =
    declareSetting({Workstation, "BildEditor", "ShowMeasurements", ExactFlag, "0"});
/// Written as -1 when on, as other programs of the suite read it.
inline const Setting lensIsCircle =
    declareSetting({Workstation, "ImageEditor", "EffectShapeCircle", Flag, "1"});
inline const Setting smoothViews =
    declareSetting({Workstation, "ImageEditor", "StretchFilterLinear", Flag, "0"});

// Folders
inline const Setting reportFolder = declareSetting({Workstation, "CrystalReports", "PathToReports", Text});
inline const Setting labelFolder = declareSetting({Workstation, "Labels", "PathToLabels", Text});
/// The translation's folder and file; without them, those of the file in use.
inline const Setting languageFolder = declareSetting({Workstation, "LanguageFile", "PathToFile", Text});
inline const Setting languageFile = declareSetting({Workstation, "LanguageFile", "Language", Text});
/// The scanner program's folder, which other programs may share.
inline const Setting twainFolder = declareSetting({Workstation, "Twain", "StandardPath", Text});
/// Where the X-ray programs deliver their pictures.
inline const Setting xrayFolder = declareSetting({Workstation, "XRay", "StandardPath", Text});
/// The programs of the suite that this one starts, once the user has found them.
inline const Setting marvikProgram = declareSetting({Workstation, "Marvik", "FilePath", Text});
inline const Setting vexaProgram = declareSetting({Workstation, "Vexa", "FilePath", Text});

// Values that name patients, kept in the user's own file. An empty key stands for the whole section.
inline const Setting recentPatients = declareSetting({User, "LastFivePat", "", Text});
inline const Setting htmlExportFolder = declareSetting({User, "HTMLExport", "Lastdir", Text});
inline const Setting lastOpenFolder = declareSetting({User, "Miscellaneous", "LastOpenDir", Text});
inline const Setting lastDicomFolder = declareSetting({User, "Miscellaneous", "LastOpenDICOMDir", Text});

// Switches of the whole site
/// The gap between thumbnails; below 1 for the program's own.
inline const Setting thumbnailSpacing = declareSetting({Site, "BILDER", "MELLANRUM", Number, "-1"});
inline const Setting hidePicturePath = declareSetting({Site, "HIDEPICTUREPATH", "ONOFF", ExactFlag, "0"});
/// Only the low byte counts, so a number whose low byte is 0 is off.
inline const Setting showBirthdays = declareSetting({Site, "GRATTISRUTA", "SHOW", Number, "-1"});
inline const Setting showUserNameOnImages =
    declareSetting({Site, "IMAGESETTINGS", "SHOWUSERNAME", ExactFlag, "0"});
inline const Setting toTempTabOnNewPatient =
    declareSetting({Site, "ARKIVFLIKEN", "BYT_TILL_TEMP", ExactFlag, "0"});
inline const Setting keepOriginalPicture =
    declareSetting({Site, "AUTOSAVEORIGINALPICTUREFILE", "ONOFF", ExactFlag, "0"});
inline const Setting keepOriginalDicom =
    declareSetting({Site, "AUTOSAVEORIGINALDICOMFILE", "ONOFF", ExactFlag, "0"});
/// Only the low byte counts, so a number whose low byte is 0 is off.
inline const Setting quickSaveSelectedOnly =
    declareSetting({Site, "QUICKSAVEPICS", "SELECTEDONLY", Number, "-1"});
/// -1 where the site has not chosen, which leaves it to the editor.
inline const Setting acceptDoubleClickSelection =
    declareSetting({Site, "BILDEDITOR", "ACCEPTDOUBLECLICKSELECTION", Number, "-1"});
inline const Setting acceptSingleClickSelection =
    declareSetting({Site, "BILDEDITOR", "ACCEPTSINGLECLICKSELECTION", Number, "-1"});
inline const Setting warnIfSelection =
    declareSetting({Site, "BILDEDITOR", "WARNIFSELECTION", ExactFlag, "0"});
inline const Setting noAddPatients = declareSetting({Site, "NOADDPATIENTS", "ONOFF", ExactFlag, "0"});
inline const Setting patientLocking = declareSetting({Site, "PATLOCKABLE", "ONOFF", ExactFlag, "0"});
/// The activity log; the log itself stores 1 the first time it finds no value, so none counts as on.
inline const Setting activityLog = declareSetting({Site, "LOGG", "ONOFF", ExactFlag, "1"});
/// Whether a log-in without a domain takes the computer's own DNS domain.
inline const Setting dnsDomainAtLogIn =
    declareSetting({Site, "ACTIVEDIRECTORY", "USEDNSDOMAINNAME", ExactFlag, "0"});
/// Whether the links to other record programs may read pictures without a log-in.
inline const Setting linksReadAnonymously =
    declareSetting({Site, "DICOMSETTINGS", "ALLOWFLOATERREADPICS", ExactFlag, "0"});
/// When on, the site's choice of Enter holds over the workstation's.
inline const Setting globalSearch = declareSetting({Site, "GlobalSeekSettings", "UseGlobal", ExactFlag, "0"});
inline const Setting globalSearchWithEnter =
    declareSetting({Site, "GlobalSeekSettings", "UseEnter", ExactFlag, "0"});
/// The site's search field, numbered as the workstation's; a search takes the name for any but 1 and 2.
inline const Setting globalSearchField =
    declareSetting({Site, "GlobalSeekSettings", "SeekField", Number, "0"});
inline const Setting globalSearchText = declareSetting({SiteText, "", "GlobalSeekSettingDefText", Text});
/// The standard folders of pictures and videos, by number; -1 for none.
inline const Setting standardPictureFolder = declareSetting({Site, "BildKatalog", "Standard", Number, "-1"});
inline const Setting standardVideoFolder = declareSetting({Site, "VideoKatalog", "Standard", Number, "-1"});
/// The picture series that new pictures take their types from; -1 for none.
inline const Setting standardSeries = declareSetting({Site, "BildSerie", "Standard", Number, "-1"});
/// The form of a postal code, as a mask of the card's field.
inline const Setting postCodeMask = declareSetting({SiteText, "", "POSTNRMASK", Text, "### ##"});
/// Whether users must change their passwords now and then, and how often, in days.
inline const Setting passwordsExpire =
    declareSetting({Site, "ORVANDUSERS", "MUSTCHANGEPASSWORD", ExactFlag, "0"});
inline const Setting passwordDays =
    declareSetting({Site, "ORVANDUSERS", "PASSWORDCHANGEINTERVALL", Number, "30", 1, 1000});
/// Whether users log in through the directory service, whose security user then stands for the site's.
inline const Setting directoryLogIn = declareSetting({Site, "ACTIVEDIRECTORY", "ACTIVATED", ExactFlag, "0"});

// Personal numbers, for the whole site
/// 0 Swedish, 1 Danish, 2 with the century; another number is a form that no check knows.
inline const Setting personalNumberForm = declareSetting({Site, "Personnummer", "Mask", Number, "0"});
inline const Setting fullYearPersonalNumbers =
    declareSetting({Site, "Personnummer", "Fullyear", ExactFlag, "0"});
inline const Setting checkPersonalNumbers = declareSetting({Site, "Personnummer", "DoCheck", Flag, "1"});
/// INGEN for the mask of the form.
inline const Setting personalNumberMask = declareSetting({SiteText, "", "PersonnummerMask", Text, "INGEN"});

// The program update
inline const Setting updateServer = declareSetting({Workstation, "UpdateServer", "Address", Text});
inline const Setting updatePort = declareSetting({Workstation, "UpdateServer", "Port", Number, "0"});

// DICOM
/// Written as -1 when on.
inline const Setting updateObjectSilently =
    declareSetting({Workstation, "DICOM", "UpdateObjectSilently", Flag, "0"});
/// How a DICOM picture's values become grey levels: one of the editor's three ways.
inline const Setting voiMode = declareSetting({Workstation, "DICOM", "VOILUTMode", Number, "0"});
inline const Setting localAeTitle = declareSetting({Workstation, "DICOMSettings", "DICOMLocalAE", Text});
/// The number of the source that pictures are sent to unless the user chooses; -1 for none.
inline const Setting standardDicomSource = declareSetting({Site, "DICOMSERVER", "DEFAULT", Number, "-1"});
inline const Setting useOnlyDicom = declareSetting({Site, "DICOMSETTINGS", "USEONLYDICOM", ExactFlag, "0"});
/// Whether the local title is the name of the user's own computer, in a remote session or always.
inline const Setting remoteNameAsAe = declareSetting({Site, "DICOMSETTINGS", "USECITRIXAE", ExactFlag, "0"});
inline const Setting computerNameAsAe =
    declareSetting({Site, "DICOMSETTINGS", "USECPNAMEAE", ExactFlag, "0"});
/// Whether a change of modality gives the series and the study new numbers. The second key is spelled
/// so in stored databases.
inline const Setting newSeriesUidOnModality =
    declareSetting({Site, "RegenerateSeriesUIDOnChangeModality", "ONOFF", Flag, "1"});
inline const Setting newStudyUidOnModality =
    declareSetting({Site, "RegenerateStyduUIDOnChangeModality", "ONOFF", Flag, "1"});
/// The root of the site's own object numbers; empty for numbers that need none.
inline const Setting dicomUidRoot = declareSetting({SiteText, "", "DICOMUIDROOT", Text});
/// Which of an object's dates is its picture's date.
inline const Setting dicomPictureDate =
    declareSetting({SiteText, "", "SelectBildDICOMDate", Text, "AcquisitionDate"});

// Scanning
inline const Setting newScannerModule = declareSetting({Workstation, "TWAIN", "UseNewModule", Flag, "1"});
/// On for a transfer through memory, off for one through a file.
inline const Setting scanThroughMemory = declareSetting({Workstation, "TWAIN", "XferType", Flag, "1"});
/// The key is spelled so in stored files.
inline const Setting scannerSource = declareSetting({Workstation, "TWAIN", "DefaulTWAINSource", Text});
inline const Setting scannerShowsDialog =
    declareSetting({Workstation, "Miscellaneous", "TWAINShowUI", Flag, "1"});
/// Which tab a picture series files its pictures on.
inline const Setting seriesTargetTab = declareSetting({Workstation, "Bildserie", "DefaultFlik", Number, "0"});
// The capture windows' own switches
inline const Setting cameraSavesDirectly =
    declareSetting({Workstation, "Miscellaneous", "SaveWIAFilesDirect", ExactFlag, "0"});
inline const Setting cameraErasesSaved =
    declareSetting({Workstation, "Miscellaneous", "DeleteWIAFilesAfterSaved", ExactFlag, "0"});
inline const Setting importErasesSaved =
    declareSetting({Workstation, "Miscellaneous", "DeleteFilesAfterSaved", ExactFlag, "0"});
/// A folder that the camera window offers as one more camera, such as a memory card's.
inline const Setting cameraFolder = declareSetting({Workstation, "WIA", "CameraFolder", Text});
inline const Setting plateReaderErasesSaved =
    declareSetting({Workstation, "Miscellaneous", "DeleteDigoraFilesAfterSaved", ExactFlag, "0"});

// The population register
inline const Setting usePopulationRegister =
    declareSetting({Workstation, "Befolkningsregister", "UseRavlo", ExactFlag, "0"});
inline const Setting populationRegisterProgram =
    declareSetting({Workstation, "Befolkningsregister", "RavloFile", Text});

// The way out to the maker's service
inline const Setting useProxy = declareSetting({Workstation, "Internet", "UseProxy", ExactFlag, "0"});
inline const Setting proxyServer = declareSetting({Workstation, "Internet", "ProxyServer", Text});
inline const Setting proxyPort =
    declareSetting({Workstation, "Internet", "ProxyPort", Number, "80", 1, 65535});
inline const Setting proxyNeedsLogIn =
    declareSetting({Workstation, "ProxySettings", "AuthRequired", ExactFlag, "0"});
inline const Setting proxyUser = declareSetting({Workstation, "ProxySettings", "Username", Text});
/// The service that answered last, and the installation's own list, separated by commas.
inline const Setting lastServiceEndpoint =
    declareSetting({Workstation, "ConnectToInternet", "HTTPSERVER", Text});
inline const Setting serviceEndpoints = declareSetting({Workstation, "ConnectToInternet", "Endpoints", Text});
inline const Setting serviceUser = declareSetting({Workstation, "ConnectToInternet", "Username", Text});
/// Off where the line must be dialled first, through the connection named next.
inline const Setting alwaysConnected =
    declareSetting({Workstation, "Internet", "AlwaysConnectedToInternet", Flag, "1"});
inline const Setting dialUpEntry = declareSetting({Workstation, "Internet", "RASConnection", Text});
/// The version of the translation last sent to the maker, after which none is sent until a newer one came.
inline const Setting languageFileSent = declareSetting({Site, "Internet", "LangFileUploaded", Number, "-1"});

// The suite's own update, which another program carries out
inline const Setting autoUpdate = declareSetting({Site, "Internet", "AutoUppdateraOrvand", Flag, "0"});
/// One of the five intervals between the checks; -1 for none chosen.
inline const Setting autoUpdateInterval =
    declareSetting({Site, "Internet", "PollningsintervallOrvand", Number, "-1"});
inline const Setting autoUpdateNotifies =
    declareSetting({Site, "Internet", "MeddelaVidNyVersionOrvand", Flag, "0"});
/// Whether the update is fetched from the standard picture directory at log-in.
inline const Setting updateFromServer = declareSetting({Site, "UPPDATERAORVAND", "FROMSERVER", Flag, "0"});
/// Set when the user no longer wants to hear that secure connections cannot be made.
inline const Setting tlsWarningDismissed =
    declareSetting({Workstation, "Errors", "CannotConnectToSSL", ExactFlag, "0"});

// Speech
inline const Setting firstEngineInUse =
    declareSetting({Workstation, "Text2Speech", "UseSAPI4", ExactFlag, "0"});
inline const Setting secondEngineInUse =
    declareSetting({Workstation, "Text2Speech", "UseSAPI5", ExactFlag, "0"});
/// Whether an engine that fails to start says so.
inline const Setting firstEngineWarns =
    declareSetting({Workstation, "Text2Speech", "ShowErrorMsg", Flag, "1"});
inline const Setting secondEngineWarns =
    declareSetting({Workstation, "Text2Speech", "ShowErrorMsg2", Flag, "1"});
/// 0 for the first engine, 1 for the second; any other number leaves both silent.
inline const Setting speechEngine = declareSetting({Workstation, "Text2Speech", "TTSType", Number, "0"});
inline const Setting firstEngineVoice = declareSetting({Workstation, "Text2Speech", "Voice", Text});
inline const Setting firstEnginePitch =
    declareSetting({Workstation, "Text2Speech", "Pitch", Number, QString::number(kSapi4Pitch.normal),
                    kSapi4Pitch.least, kSapi4Pitch.most});
inline const Setting firstEngineSpeed =
    declareSetting({Workstation, "Text2Speech", "Speed", Number, QString::number(kSapi4Speed.normal),
                    kSapi4Speed.least, kSapi4Speed.most});
inline const Setting secondEngineVoice = declareSetting({Workstation, "Text2Speech", "VoiceSAPI5.1", Text});
inline const Setting secondEngineRate =
    declareSetting({Workstation, "Text2Speech", "SpeedSAPI5.1", Number, QString::number(kSapi51Rate.normal),
                    kSapi51Rate.least, kSapi51Rate.most});

} // namespace orvand::settings
