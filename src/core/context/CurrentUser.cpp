#include "core/context/CurrentUser.h"

#include "core/context/ModuleContext.h"
#include "core/context/UserTypes.h"
#include "core/context/WriteRight.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "platform/database/Connection.h"

#include <tuple>

namespace orvand {

namespace {

/// How much a type may: a system user everything, a security user more than the rest.
int standing(TUserTypes type)
{
    using enum TUserTypes;
    return type == utSystem ? 3 : type == utSecurity ? 2 : type == utOTR ? 1 : 0;
}

auto rightsOf(const TUlvenorUser& user)
{
    return std::tuple(user.CurrentUserType, user.userTypeIsReadOnly, user.UserHasSignRights,
                      user.UserhasDeleteDicomDirRights, user.UserhasDeletePresentation,
                      user.UserhasDeleteProcessing, user.ReadOnlyDicomDir, user.WriteOnlyDicomDir,
                      user.WriteOnlyPresentation, user.ReadOnlyPresentation);
}

std::optional<Row> currentRow(ModuleContext& context)
{
    const QString active = " AND SIGN = :sign AND (AKTIV = 'T' OR AKTIV IS NULL)";
    // Through the connection that commits at once, which sees what others have saved and nothing that
    // waits unsaved, such as a user's change to the own row.
    Connection& db = context.ownConnection;
    const TUlvenorUser& user = context.user;
    if (context.userRow)
        return db.row("SELECT * FROM USERS WHERE LOPNR = :row" + active,
                      {{"row", *context.userRow}, {"sign", user.currentUser}});
    auto row = db.row("SELECT * FROM USERS WHERE USNAME = :name" + active + " ORDER BY LOPNR LIMIT 1",
                      {{"name", user.LoginUserName}, {"sign", user.currentUser}});
    if (row)
        context.userRow = row->integer("LOPNR");
    return row;
}

} // namespace

bool readCurrentUser(ModuleContext& context)
{
    TUlvenorUser& user = context.user;
    const auto before = rightsOf(user);
    const auto row = context.userRemoved ? std::nullopt : currentRow(context);
    if (row) {
        user.LoginUserName = row->text("USNAME");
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
        if (const TUserTypes type = userTypeOf(row->text("USERTYPE"));
            standing(type) < standing(user.CurrentUserType))
            user.CurrentUserType = type;
    } else {
        // A row that comes back, or another of the same name, is no longer known to be this user's.
        user.userTypeIsReadOnly = true;
        user.UserHasSignRights = user.UserhasDeleteDicomDirRights = user.UserhasDeletePresentation =
            user.UserhasDeleteProcessing = false;
    }
    context.userRemoved = !row;
    if (rightsOf(user) != before)
        Q_EMIT context.userNotices.rightsCut();
    // At every refusal, since a log-out that the user turned down is to be offered again.
    if (!row)
        Q_EMIT context.userNotices.removed();
    return row.has_value();
}

void confirmCurrentUser(ModuleContext& context, bool inTransaction)
{
    if (!readCurrentUser(context))
        throw Error(TranslateText("Användaren finns inte längre i systemregistret. Inget kan sparas; "
                                  "logga ut."));
    if (inTransaction && context.isReadOnly())
        throw Error(writeRightRefusal());
}

void confirmBeforeWriting(const ModuleContext& context)
{
    // The hook that the connections run before their writes knows whether anybody is logged in.
    if (context.ownConnection.beforeWriting)
        context.ownConnection.beforeWriting(false);
}

bool userConfirmedBeforeWriting(const ModuleContext& context)
{
    try {
        confirmBeforeWriting(context);
        return true;
    } catch (const Error& error) {
        ShowMessageText(error.message());
        return false;
    }
}

} // namespace orvand
