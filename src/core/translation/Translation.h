#pragma once
// Translation of the program's Swedish texts through the site's language file: ANSI lines of
// "source;translation". A text that the file lacks is appended, so that the file gathers every
// text a translator has to see.

#include <QString>

#include <functional>

namespace orvand {

/// The translation, or the text itself. Any thread may call it. Pass fixed texts only: whatever is
/// passed ends up in the language file, so never a name or other patient data.
QString TranslateText(const QString& text);

/// Replaces the texts in memory; false when the file is missing or unreadable.
bool LoadLanguageFile(const QString& fileName);
QString languageFileName();

void setTranslationEnabled(bool enabled);
bool isTranslationEnabled();

void AddMissingTranslation(const QString& text);

/// `notify` tells the host that the file has grown and returns whether the host took the notice.
/// It is always called in the user-interface thread.
void setLanguageFileListener(std::function<bool()> notify);

} // namespace orvand
