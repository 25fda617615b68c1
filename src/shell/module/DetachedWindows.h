// The module's windows that stand on their own, such as an editor that another program asked for.
// They show one patient's picture, so they must not outstay the patient, the user or the module.
#pragma once

namespace orvand {

/// Asks each to close; false when one stays because the user wants to keep its changes.
bool closeDetachedWindows();

/// Destroys them without asking.
void deleteDetachedWindows();

} // namespace orvand
