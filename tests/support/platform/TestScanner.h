#pragma once
// SANE's simulated scanner, which shows a colour pattern of 80 by 100 mm at 50 dpi.

#include <QString>

namespace orvand {

/// Makes it the only driver, until the scanner drivers are loaded anew, and gives its product name.
/// `moreSettings` are lines for its configuration file.
QString useTestScanner(const QByteArray& moreSettings = {});

} // namespace orvand
