#pragma once
// Sends the site's language file to the maker for translation, and fetches the latest one.

#include "platform/database/Connection.h"

namespace orvand {

class ServiceLink;

/// What the language file says that its own version is; nothing when it does not say.
std::optional<int> languageFileVersion();

/// Asks first. True when the file was sent; transport failures throw.
bool uploadLanguageFile(ServiceLink& link);
/// Asks before it replaces the file. Failures throw.
void downloadLanguageFile(ServiceLink& link, Connection& db);

} // namespace orvand
