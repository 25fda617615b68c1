#include "shell/tools/ToolCommand.h"

#include "core/util/Texts.h"

namespace orvand {

namespace {

bool takeToken(QString& text, const QString& token)
{
    const qsizetype before = text.size();
    return text.remove(token, Qt::CaseInsensitive).size() != before;
}

} // namespace

QString ExpandToolParameters(const QString& text, const Placeholders& placeholders)
{
    QString result;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype end = text[at] == '%' ? text.indexOf('%', at + 1) : -1;
        const auto fill = end < 0 ? nullptr : placeholders.value(text.mid(at + 1, end - at - 1).toLower());
        if (fill) {
            result += fill();
            at = end;
        } else {
            result += text[at];
        }
    }
    return result;
}

ToolCommand ToolCommand::fromParameters(QString parameters, const Placeholders& placeholders)
{
    ToolCommand command;
    if (takeToken(parameters, "#pnrklippbord#"))
        command.clipboard = ExpandToolParameters("%pnr%", placeholders);
    if (takeToken(parameters, "#pnrklippbordQ7#"))
        command.clipboard = ExpandToolParameters("%strippedpnr%", placeholders);
    if (takeToken(parameters, "¤clipbrd¤")) {
        command.clipboard = ExpandToolParameters(parameters, placeholders);
        return command;
    }
    for (const QString& word : splitParameters(parameters))
        command.arguments << ExpandToolParameters(word, placeholders);
    return command;
}

} // namespace orvand
