#pragma once
// One page of the system register. The frame makes a page when it is first shown, translates it, and
// gives it a fresh transaction each time: what the page writes through db() stays unsaved until the
// user presses "Spara" or the page itself commits.

#include "admin/register/RegisterHooks.h"
#include "admin/register/SettingsBinder.h"
#include "core/context/ModuleContext.h"
#include "core/context/WriteRight.h"
#include "platform/database/Connection.h"

#include <QWidget>

namespace orvand {

/// What all pages of one register window share.
struct RegisterSession {
    ModuleContext& context;
    /// The register's own connection, with a standing transaction.
    Connection& db;
    RegisterHooks hooks;
};

class RegisterPage : public QWidget {
public:
    explicit RegisterPage(RegisterSession& session);

    /// Fills the page from the database; the bound settings are already filled in. Runs each time the
    /// page is shown, and after "Spara" and "Ångra". Must not write what the user has not changed.
    virtual void load() {}
    /// Whether to ask "Spara ändringar?" before the page is left.
    virtual bool isChanged() const { return db().inTransaction(); }
    /// Writes what the page still holds back; the frame then commits. False, or an exception, keeps
    /// the user on the page with the edit intact.
    virtual bool save() { return true; }
    /// Drops what the page holds back; the frame then rolls back and loads the page again.
    virtual void undo() {}
    /// Another page is about to be shown, or the window closes.
    virtual void leave() {}

    SettingsBinder& settings() { return settings_; }

protected:
    RegisterSession& session() const { return session_; }
    ModuleContext& context() const { return session_.context; }
    Connection& db() const { return session_.db; }

    /// Runs one statement and commits it. A failure is shown and commits nothing.
    bool ExecuteSQL(const QString& statement, const Params& params = {}) const;
    /// False, after telling the user, when the user may not write. Rows on db(), bound settings and
    /// the commands of a list are refused anyway; a page asks this before it writes anything else.
    bool allowsChange() const;

private:
    RegisterSession& session_;
    SettingsBinder settings_;
};

/// ExecuteSQL, for the parts of a page.
bool executeAndCommit(Connection& db, const QString& statement, const Params& params = {});

/// Asks the translated question, followed by the subject as it is.
bool confirm(const QString& question, const QString& subject = {});

/// Asks until the user cancels or gives a text that is not blank and that `refusal` does not object
/// to with a message. Caption, prompt and message are shown as given.
std::optional<QString> askForText(const QString& caption, const QString& prompt, QString text, int maxLength,
                                  const std::function<QString(const QString&)>& refusal = {});

/// What another workstation's save has left in the row, or nothing when it removed the row.
using StoredNow = std::function<std::optional<QString>()>;

/// Runs `store`; where another workstation changed or removed the row meanwhile, says so and gives false,
/// so that the caller can ask again with what its user typed. `storedNow` reads the row again: what it
/// holds is shown with the refusal, so that the user sees the other's change before typing over it.
bool storedUnlessChangedElsewhere(const std::function<void()>& store, const StoredNow& storedNow = {},
                                  const QString& sentence = "Det gick inte att spara uppgifterna!");

/// A row's one text, asked for and stored until it is stored or the user gives up.
struct Retyping {
    /// The question, from the row as it is stored now, offering what the user typed before, if anything;
    /// nothing when the user gave up.
    std::function<std::optional<QString>(const Row& shown, const std::optional<QString>& typed)> ask;
    /// Throws ChangedElsewhere where `shown` is no longer what is stored.
    std::function<void(const Row& shown, const QString& typed)> store;
    /// The row as it is stored now, or nothing when it is gone.
    std::function<std::optional<Row>()> reread;
    /// The column of the text, whose stored value goes with a refusal.
    QString column;
    QString sentence = "Det gick inte att spara uppgifterna!";
};

/// Where another workstation changed the text meanwhile, the refusal shows what it stored, and the user is
/// asked again with the typed text, now against the stored row.
void retypeUntilStored(const Row& row, const Retyping& how);
} // namespace orvand
