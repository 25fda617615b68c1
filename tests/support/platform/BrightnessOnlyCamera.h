#pragma once
// A video stage that passes its pictures on unchanged and, like a camera whose driver offers one control,
// lets only its brightness be set. It stands in the pipeline as `orvandbrightnessonly`.

namespace orvand {

/// Makes the stage known to GStreamer in this process; again is harmless.
void registerBrightnessOnlyCamera();

} // namespace orvand
