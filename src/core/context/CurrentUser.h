#pragma once

// The user as the server has it now. Another workstation may have removed the user, or cut the rights,
// since the log-in, so a write asks the server rather than the copy that the log-in read.

namespace orvand {

struct ModuleContext;

/// Reads the user's row from the server and takes away the rights in `context` that it no longer
/// gives. Throws when the user has been removed or made inactive, and for work `inTransaction` when
/// the user may not write. A row of the audit log is written for every user.
void confirmCurrentUser(ModuleContext& context, bool inTransaction);

} // namespace orvand
