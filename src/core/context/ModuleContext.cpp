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
    user = data.CurrentUser;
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
