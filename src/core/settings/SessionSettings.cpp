/*
 * Chooses the DICOM title and the printer settings by where the user sits. Two site switches, held
 * in atomics so that any thread can read them, decide whether a computer name replaces the
 * configured titles. GetDicomLocalAE gives the general title, and dicomLocalAeFor lets a server's
 * own title override it only when neither switch applies.
 */
#include "core/settings/SessionSettings.h"

#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "platform/session/Workstation.h"

#include <atomic>

namespace orvand {

namespace {
std::atomic<bool> useServerNameWhenRemote = false;
std::atomic<bool> useComputerName = false;
} // namespace

void setDicomAeSwitches(DicomAeSwitches switches)
{
    useServerNameWhenRemote = switches.useServerNameWhenRemote;
    useComputerName = switches.useComputerName;
}

DicomAeSwitches dicomAeSwitches()
{
    return {useServerNameWhenRemote, useComputerName};
}

QString GetDicomLocalAE()
{
    // The order counts: with both switches on, a remote session takes this name, not the client's.
    if (useServerNameWhenRemote && IsRemoteSession())
        return GetLocalComputerName();
    if (useComputerName)
        return GetClientComputerName();
    // Servers route by this title, so a workstation that was given none goes by its own name.
    const QString title = settings::localAeTitle.text().trimmed();
    // DICOM limits a title to 16 characters, hence the cut.
    return title.isEmpty() ? GetLocalComputerName().left(16) : title;
}

QString dicomLocalAeFor(const QString& serverName)
{
    const DicomAeSwitches switches = dicomAeSwitches();
    if (switches.useComputerName || (switches.useServerNameWhenRemote && IsRemoteSession()))
        return GetDicomLocalAE();
    // For a server named PACS1 the key is "DICOMLocalAE-PACS1", with the general title as default.
    return ReadSettingDef("DICOMSettings", "DICOMLocalAE-" + serverName, GetDicomLocalAE());
}

bool LoadSessionPrinterSettings(const QString& adUserName, int clinicNr,
                                const std::function<bool(const QString& userPath)>& load)
{
    const QString client = "\\\\" + GetClientComputerName();
    const QString clinic = "\\\\Kliniknr_" + QString::number(clinicNr);
    // For client PC7, user anna and clinic 3 the order is \\PC7\anna, \\PC7\%, \\Kliniknr_3\anna,
    // \\Kliniknr_3. The first success ends the search.
    return load(client + '\\' + adUserName) || load(client + "\\%") || load(clinic + '\\' + adUserName) ||
           load(clinic);
}

} // namespace orvand
