// The manual and the about box. Both come as files of their own, which the update server may renew.
#pragma once

namespace orvand {

struct ModuleContext;

void openManual(const ModuleContext& context);

/// Throws when the about library reports a failure.
void ShowAboutBox(const ModuleContext& context);

} // namespace orvand
