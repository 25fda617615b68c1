#pragma once
// Settings that depend on where the user sits: the module's DICOM title and the printer settings of
// a remote session.

#include <QString>

#include <functional>

namespace orvand {

/// The site settings DICOMSETTINGS/USECITRIXAE and USECPNAMEAE, held here so that the fetch thread
/// needs no database. Set at start-up and by the system register.
struct DicomAeSwitches {
    bool useServerNameWhenRemote = false;
    bool useComputerName = false;
};

void setDicomAeSwitches(DicomAeSwitches switches);
DicomAeSwitches dicomAeSwitches();

/// The module's own application-entity title; "ERROR" when none is configured.
QString GetDicomLocalAE();
/// The title towards one server, which may have its own on this workstation.
QString dicomLocalAeFor(const QString& serverName);

/// Offers `load` the four PRINTERSETTINGS user paths, from the most to the least specific, until it
/// returns true. The second path ends in "%" and stands for any user on the client.
bool LoadSessionPrinterSettings(const QString& adUserName, int clinicNr,
                                const std::function<bool(const QString& userPath)>& load);

} // namespace orvand
