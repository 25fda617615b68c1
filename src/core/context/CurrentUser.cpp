#include "core/context/CurrentUser.h"

#include "core/context/ModuleContext.h"
#include "core/context/WriteRight.h"
#include "core/translation/Translation.h"
#include "platform/database/Connection.h"

namespace orvand {

void confirmCurrentUser(ModuleContext& context, bool inTransaction)
{
    TUlvenorUser& user = context.user;
    // Through the connection that commits at once, which sees what others have saved and nothing that
    // waits unsaved, such as a user's change to the own row.
    const auto row =
        context.ownConnection.row("SELECT * FROM USERS WHERE USNAME = :name AND SIGN = :sign AND "
                                  "(AKTIV = 'T' OR AKTIV IS NULL) ORDER BY LOPNR LIMIT 1",
                                  {{"name", user.LoginUserName}, {"sign", user.currentUser}});
    if (!row)
        throw Error(TranslateText("Användaren finns inte längre i systemregistret. Inget kan sparas; "
                                  "logga ut."));
    // Rights are only taken away here; one given meanwhile comes with the next log-in.
    for (auto [column, right] : {std::pair{"READ_RIGHTS", &user.UserHasSignRights},
                                 {"DELETEDICOMDIR", &user.UserhasDeleteDicomDirRights},
                                 {"DELETEPRESENTATION", &user.UserhasDeletePresentation},
                                 {"DELETEPROCESSING", &user.UserhasDeleteProcessing}})
        *right = *right && row->flag(column);
    for (auto [column, limit] : {std::pair{"READONLYDICOMDIR", &user.ReadOnlyDicomDir},
                                 {"WRITEONLYDICOMDIR", &user.WriteOnlyDicomDir},
                                 {"WRITEONLYPRESENTATION", &user.WriteOnlyPresentation},
                                 {"READONLYPRESENTATION", &user.ReadOnlyPresentation}})
        *limit = *limit || row->flag(column);
    user.userTypeIsReadOnly = user.userTypeIsReadOnly || !row->flag("WRITE_RIGHTS");
    if (inTransaction)
        requireWriteRight(context);
}

} // namespace orvand
