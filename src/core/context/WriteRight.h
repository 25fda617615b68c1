#pragma once

// The one check for a user without write rights, shared by every writer outside the picture store:
// a disabled widget alone does not stop a change.

#include <QString>

namespace orvand {

struct ModuleContext;

/// What a user without write rights is told who tries to change something.
QString writeRightRefusal();
/// Throws that refusal unless the user may write, with the rights as the server has them now; a user
/// removed meanwhile is told so instead.
void requireWriteRight(const ModuleContext& context);

} // namespace orvand
