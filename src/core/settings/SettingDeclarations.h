#pragma once
// Every setting that more than one part of the program reads or writes, each declared once. The
// sections and keys are those of files that are already stored: they keep their spelling, case included.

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
/// How the import window sorts a folder: one of its seven orders.
inline const Setting importSortOrder =
    declareSetting({Workstation, "Miscellaneous", "SortOrder", Number, "0", 0, 6});

/// The archive's grouping tab behind its pictures, as a colour name.
inline const Setting groupingBackground =
    declareSetting({Workstation, "Miscellaneous", "BildgruppBKGColor", Text, "clBtnFace"});

/// Whether a grouping tab arranges its groups in rows.
inline const Setting groupsInRows =
    declareSetting({Workstation, "Bildgruppering", "RowSelect", ExactFlag, "0"});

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

// Values that name patients, kept in the user's own file. An empty key stands for the whole section.
inline const Setting recentPatients = declareSetting({User, "LastFivePat", "", Text});
inline const Setting htmlExportFolder = declareSetting({User, "HTMLExport", "Lastdir", Text});
inline const Setting lastOpenFolder = declareSetting({User, "Miscellaneous", "LastOpenDir", Text});
inline const Setting lastDicomFolder = declareSetting({User, "Miscellaneous", "LastOpenDICOMDir", Text});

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
