#include "core/context/ModuleContext.h"

namespace orvand {

namespace {

QString asFolder(const QString& path)
{
    return path.isEmpty() || path.endsWith('/') ? path : path + '/';
}

} // namespace

void ModuleContext::takeOver(const TUlvDefaultData& data)
{
    // The host hands its log-in's copy of the user over again at every switch to the module, which knows
    // nothing of a rename since. The same user keeps the row found at the log-in and the name followed.
    const bool sameUser = userRow && data.CurrentUser.currentUser == user.currentUser &&
                          data.CurrentUser.LoginUserName == handedUserName;
    const QString followedName = user.LoginUserName;
    user = data.CurrentUser;
    handedUserName = user.LoginUserName;
    if (sameUser)
        user.LoginUserName = followedName;
    else
        userRow.reset();
    userRemoved = false;
    paths = {.AppPath = asFolder(data.AppPath),
             .UlvAppDataPath = asFolder(data.UlvAppDataPath),
             .SharedFilesDir = asFolder(data.SharedFilesDir),
             .MachineRegPath = data.MachineRegPath,
             .UserRegPath = data.UserRegPath,
             .GlobUDL = data.GlobUDL,
             .progressapp = data.progressapp,
             .TheLanguageFileName = data.TheLanguageFileName};
    CurrentSiteIDType = data.CurrentSiteIDType;
    PatientDataLockable = data.PatientDataLockable;
    showerrormessages = data.showerrormessages;
    DBConnection = data.DBConnection;
    GlobConnectionString = data.GlobConnectionString;
    LbBlowfish1 = data.LbBlowfish1;
    host = HostNotifier(data.FUlvReceiveMessage, data.FUlvDLLProgram);
}

} // namespace orvand
