#include "shell/wiring/Wiring.h"
namespace orvand {
void runSystemRegister(ModuleContext&, QWidget*) {}
} // namespace orvand
