// What a feature is handed: the two connections, the user, the host's folders and the settings
// read at start-up. It outlives every feature and is refreshed in place when the user changes, so
// keep a reference and read from it when needed. The open patient is deliberately not here.
#pragma once

#include "core/context/HostNotifier.h"
#include "core/context/SiblingPrograms.h"
#include "core/context/StartupValues.h"
#include "core/context/UserNotices.h"
#include "orvand/orvand.h"

#include <QString>

#include <memory>
#include <optional>

namespace orvand {

class Connection;
class KeptConnections;

/// The host's folders and files. Folders that are not empty end with a slash.
struct HostPaths {
    QString AppPath{};
    QString UlvAppDataPath{};
    QString SharedFilesDir{};
    QString MachineRegPath{};
    QString UserRegPath{};
    QString GlobUDL{};
    QString progressapp{};
    QString TheLanguageFileName{};
};

struct ModuleContext {
    ModuleContext(Connection& hostSide, Connection& ownSide)
        : hostConnection(hostSide), ownConnection(ownSide)
    {
    }
    ModuleContext(const ModuleContext&) = delete;
    ModuleContext& operator=(const ModuleContext&) = delete;

    /// Copies the host's values, except the connections and the start-up values.
    void takeOver(const TUlvDefaultData& data);

    bool isReadOnly() const { return user.userTypeIsReadOnly; }
    bool isSystemUser() const { return user.CurrentUserType == TUserTypes::utSystem; }
    bool isSecurityUser() const { return user.CurrentUserType == TUserTypes::utSecurity; }

    /// The host's connection; its standing transaction holds the user's unsaved work.
    Connection& hostConnection;
    /// The module's own connection, for counters, site settings and the audit log.
    Connection& ownConnection;
    /// Where a window's own connection is kept up with these two; null without a running module.
    KeptConnections* keptConnections = nullptr;

    TUlvenorUser user;
    /// `USERS`.`LOPNR` of the user's row, found at the log-in. The name may be changed meanwhile on
    /// another workstation; the row stays the user's.
    std::optional<int> userRow;
    /// The user's row was found removed or inactive: nothing is to be saved before the next log-in.
    bool userRemoved = false;
    /// The user's name as the host handed it over, which is the name at the host's log-in.
    QString handedUserName;
    UserNotices userNotices;
    HostPaths paths;
    TSiteIDType CurrentSiteIDType = TSiteIDType::stOrvandG4;
    bool PatientDataLockable = false;
    bool showerrormessages = true;
    TDBConnection DBConnection;
    QString GlobConnectionString;
    const TUlvCipher* LbBlowfish1 = nullptr;

    StartupValues startup;
    HostNotifier host;
    /// Never null. Until the shell links it to the bus, it allows everything and tells nobody.
    std::shared_ptr<SiblingPrograms> siblings = std::make_shared<SiblingPrograms>();
};

} // namespace orvand
