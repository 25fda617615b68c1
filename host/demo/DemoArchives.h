// Stores drawn pictures for the demo's first patients.
#pragma once

namespace orvand {

struct ModuleContext;

/// Patient 1 gets two visits' X-rays and photographs, on several tabs; patients 2 and 3 a few.
void addDemoArchives(ModuleContext& context);

} // namespace orvand
