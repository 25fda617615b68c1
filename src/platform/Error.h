#pragma once
// The failure of an operation, with a text that can be shown to the user.

#include <QString>

#include <stdexcept>

namespace orvand {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

/// The text of any caught exception.
inline QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace orvand
