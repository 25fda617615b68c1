#include "shell/wiring/Wiring.h"

namespace orvand {

void wireFeatures(Module& module)
{
    wireArchive(module);
    wirePatients(module);
    wireIntake(module);
    wireVideo(module);
    wireServiceLink(module);

    // Last, so that no other program reaches a half-wired module.
    wireExternalPrograms(module);
    wireSiblingMessages(module);
    wireExternalPrograms(module);
    wireIntake(module);
}

} // namespace orvand
