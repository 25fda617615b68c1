// Stores DICOM objects for the demo's first patient in the site's DICOM folder.
#pragma once

namespace orvand {

struct ModuleContext;

/// Twelve-bit intra-oral X-rays, a film of grey bytes and a photograph, and tabs for their modalities.
void addDemoDicomObjects(ModuleContext& context);

} // namespace orvand
