// The temporary pictures that scanners and cameras leave behind.
#pragma once

namespace orvand {

/// Deletes them, as far as they can be deleted.
void deleteCaptureLeftovers();

} // namespace orvand
