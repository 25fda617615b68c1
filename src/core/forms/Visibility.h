#pragma once
// Cuts a window down to the parts that a user without system rights may see.

#include "orvand/orvand.h"

class QWidget;

namespace orvand {

/// Everybody but system and security users.
bool isRestrictedUser(TUserTypes type);

/// Marks a widget, with all that is in it, as open to restricted users. Returns the widget.
QWidget* allowForRestrictedUsers(QWidget* widget);

/// For a restricted user, hides everything but the marked widgets and what holds them.
void SetVisibleComponents(QWidget* window, TUserTypes type);

} // namespace orvand
