#pragma once
// A mail to a patient with her pictures attached.

#include "output/items/OutputItem.h"

namespace orvand {

class TMailSender;
struct ModuleContext;

/// Files are attached under names with their categories, DICOM objects as JPEG pictures.
/// Reports its own errors.
void mailPictures(ModuleContext& context, TMailSender& sender, int patient, const OutputItems& items);

} // namespace orvand
