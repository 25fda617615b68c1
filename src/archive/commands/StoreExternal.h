#pragma once
// Stores a picture that another program delivered, with its categories, exposure and annotations.

#include "archive/grid/Thumbnail.h"

namespace orvand {

struct ModuleContext;

enum class ExternalOutcome { Stored, NoCategories, Failed };

/// For a thumbnail that is Extern(). The user is told why nothing was stored.
/// `tabName` as for Filing::tabName.
ExternalOutcome storeExternal(ModuleContext& context, const Thumbnail& item, int patient, int tab,
                              const QString& tabName);

} // namespace orvand
