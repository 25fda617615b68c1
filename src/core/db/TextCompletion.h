#pragma once
// Completes a word that is being typed from the values already stored in a column.

#include "platform/database/Connection.h"

class QLineEdit;

namespace orvand {

/// Appends the rest of the alphabetically first value that begins with the field's text, selected so
/// that typing on replaces it. The rest is in capitals after a capital A to Z or a digit, else in
/// lower case. A failure leaves the field as it is.
void AutoCompleteText(Connection& db, QLineEdit& edit, const QString& table, const QString& column);

} // namespace orvand
