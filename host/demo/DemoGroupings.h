// The demonstration's full-mouth grouping and image series, and the categories that they are built on.
#pragma once

#include "host/demo/DemoPictures.h"

namespace orvand {

struct ModuleContext;

/// The category that names a picture's place in the mouth.
QString demoPlace(Jaw jaw, Side side, Region region);
QString demoBitewingPlace(Side side);

void addDemoGroupings(ModuleContext& context);

/// Lets the series speak where the workstation can, and be silent without a word elsewhere.
void enableDemoSpeech();

} // namespace orvand
