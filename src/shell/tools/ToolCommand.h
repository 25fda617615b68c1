// Turns a tool's parameter text into arguments. The text is split first and each placeholder is
// filled once, so a patient's data can neither add an argument nor be taken for a placeholder.
#pragma once

#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvand {

/// By the placeholder's name in small letters, without the percent signs. Asked only when it occurs.
using Placeholders = QMap<QString, std::function<QString()>>;

QString ExpandToolParameters(const QString& text, const Placeholders& placeholders);

struct ToolCommand {
    QStringList arguments;
    std::optional<QString> clipboard;

    static ToolCommand fromParameters(QString parameters, const Placeholders& placeholders);
};

} // namespace orvand
