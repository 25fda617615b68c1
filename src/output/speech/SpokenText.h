#pragma once
// Rewrites a text so that a synthesiser reads it as a person would.

#include <QString>

namespace orvand {

/// Drops the suite's field markers, puts a personal number in pairs of digits, and turns hyphens
/// into blanks.
QString spokenText(QString text);

} // namespace orvand
