/*
 * Runs the wiring functions in sequence, so that features such as RegisterHooks and
 * SiblingRequests are added before later functions fetch them.
 */
#include "shell/wiring/Wiring.h"

namespace orvand {

void wireFeatures(Module& module)
{
    wireArchive(module);
    wireSiblingMessages(module);
    wireExternalPrograms(module);
    wireRegister(module);
    wirePatients(module);
    wireIntake(module);
    wireDicom(module);
    wireReports(module);
    wireEditor(module);
    wireVideo(module);
    wireScanners(module);
    wireOutput(module);
    wireServiceLink(module);
    wireGroupings(module);
    wireSeries(module);
}

} // namespace orvand
