#pragma once
// The page of an HTML export, and the only place where values become markup.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace orvand {

/// The page in the ANSI code page, with each {name} replaced by its value from `texts`, or by a link
/// to its file from `files`. No value is ever read as markup or as another placeholder.
QByteArray filledHtmlPage(const QMap<QString, QString>& texts, const QMap<QString, QString>& files);

} // namespace orvand
