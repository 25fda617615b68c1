#pragma once

// The user as the server has it now. Another workstation may have removed the user, renamed the user
// or cut the rights since the log-in, so a write asks the server rather than the copy that the log-in
// read.

namespace orvand {

struct ModuleContext;

/// Reads the user's row from the server: at the first call after a log-in by name and caregiver, as
/// the log-in found it, and from then on by the row's key, so that a rename is followed. Takes away
/// the rights in `context` that the row no longer gives, and tells the windows of what changed.
/// False, with every right taken away, when the row is gone or inactive.
bool readCurrentUser(ModuleContext& context);

/// Throws when the user has been removed or made inactive, and for work `inTransaction` when the user
/// may not write. A row of the audit log is written for every user.
void confirmCurrentUser(ModuleContext& context, bool inTransaction);

/// The same check before a write that no SQL statement comes first in: a store to or a delete from a
/// DICOM server, a file put into the archive. Throws when the user has been removed; cut rights are
/// taken away, so that the action's own check of them refuses as it does for any user without them.
/// Does nothing where nobody is logged in to be asked about.
void confirmBeforeWriting(const ModuleContext& context);
/// confirmBeforeWriting() for a command: false after the refusal has been shown.
bool userConfirmedBeforeWriting(const ModuleContext& context);

} // namespace orvand
