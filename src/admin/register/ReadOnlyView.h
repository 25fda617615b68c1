#pragma once
// Shows a page of the register to a user without write rights: every value can still be read, lists
// and scroll bars still move, but no field, tick or button that changes something can be used.

class QWidget;

namespace orvand {

/// A button that only shows or tests something carries this property, set to true, and stays usable.
inline constexpr const char* changesNothing = "changesNothing";

/// Pages enable controls as they load and as rows are chosen, so call it again after each.
void showReadOnly(QWidget& page);

} // namespace orvand
