// The temporary pictures that scanners and cameras leave behind.
#pragma once

namespace orvand {

/// Deletes them, as far as they can be deleted, but not the scans that another running program holds.
void deleteCaptureLeftovers();

} // namespace orvand
