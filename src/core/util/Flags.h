// Truth values as other programs and older settings write them.
#pragma once

#include <QString>

#include <optional>

namespace orvand {

/// "True" or "False" in any letter case, or a whole number, of which only 0 is false.
inline std::optional<bool> parseFlag(const QString& text)
{
    const QString word = text.trimmed().toLower();
    if (word == "true" || word == "false")
        return word == "true";
    bool isNumber = false;
    const int number = word.toInt(&isNumber);
    return isNumber ? std::optional(number != 0) : std::nullopt;
}

} // namespace orvand
