#pragma once
// Private to the adapter: text that switches between character sets by ISO 2022 escape sequences,
// read one code element at a time. DCMTK's own converter reads such text only when the conversion
// library that it was built with knows every set that the object declares; the iconv of the C library
// knows neither of the Japanese kanji sets under the names that it is asked for.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvand::toolkit {

/// The text of `bytes` under the values of (0008,0005); nothing when a value is none of ISO 2022's.
std::optional<QString> decodeCodeExtensions(const QStringList& declared, const QByteArray& bytes);

} // namespace orvand::toolkit
