#pragma once
// Tells when the user has left a field for another one. QLineEdit::editingFinished will not do: it
// keeps silent about text that does not fit the mask, and fires when a message box opens.

#include <functional>

class QWidget;

namespace orvand {

/// `act` runs from the event loop once the focus has moved, so it may show messages and move the
/// focus back. It does not run when the field has been disabled or hidden meanwhile.
void onFocusExit(QWidget* field, std::function<void()> act);

} // namespace orvand
