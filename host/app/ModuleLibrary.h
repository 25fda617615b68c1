// Loads liborvand.so and finds its exports.
#pragma once

#include "orvand/orvand.h"

namespace orvand {

/// Looks beside the program and in the "lib" folder beside its own. Throws Error. The library
/// stays loaded until the process ends, because Qt keeps pointers into it.
void loadModule(TUlvDLLProgram& module);

} // namespace orvand
