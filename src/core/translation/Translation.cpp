/*
 * Looks texts up in a copy of the language file held in memory and remembers the answers until the
 * next load. A text without an entry is shown as it is and appended to the file as its own
 * translation, after which the file is loaded anew and the host is told. One mutex guards the
 * shared state, while message boxes and the host's callback are posted to the user-interface
 * thread. Until a file is loaded and translation is enabled, texts come back unchanged.
 */
#include "core/translation/Translation.h"

#include "core/prompts/Prompts.h"
#include "core/util/Formats.h"
#include "core/util/Texts.h"
#include "core/util/UiThread.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/text/Ansi.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace orvand {

namespace {

struct Language {
    bool enabled = false;
    QString fileName;
    std::optional<QByteArray> image;
    /// What has been looked up since the file was loaded.
    QHash<QString, QString> known;
    bool lossReported = false;
    std::function<bool()> notifyHost;
};

QRecursiveMutex mutex;
Language language;

bool needsNoTranslation(const QString& text)
{
    return text.isEmpty() || parseInt(text) ||
           (text.size() == 1 && QStringView(u"()-/:=?[]").contains(text[0]));
}

/// A line feed would end the entry, so the file breaks lines inside a text with carriage returns.
QByteArray sourceBytes(QString text)
{
    return toAnsi(text.replace("\r\n", "\r").replace('\n', '\r'));
}

std::optional<QString> lookUp(const QByteArray& image, const QString& text)
{
    const QByteArray source = sourceBytes(text);
    // The line feed in front and the semicolon behind force a match of the whole source, so
    // "Spara" does not hit the entry "Spara alla". With the match at 10, the five letters of
    // "Spara" put the translation at 10 + 5 + 2 = 17.
    const qsizetype entry = image.indexOf('\n' + source + ';');
    if (entry < 0)
        return {};
    const qsizetype begin = entry + source.size() + 2;
    const qsizetype lineEnd = image.indexOf('\n', begin);
    QByteArray translation = image.mid(begin, lineEnd < 0 ? -1 : lineEnd - begin);
    if (lineEnd >= 0 && translation.endsWith('\r'))
        translation.chop(1);
    // The text itself keeps the characters that ANSI lacks.
    if (translation == source)
        return text;
    return text.contains('\n') ? withLineFeeds(fromAnsi(translation)) : fromAnsi(translation);
}

bool appendEntry(const QString& text)
{
    QFile file(language.fileName);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    // If the last line lacks its line feed, the new entry must begin with one, or it would be
    // glued to that line.
    const bool lineEnded = file.size() > 0 && file.seek(file.size() - 1) && file.read(1) == "\n";
    const QByteArray source = sourceBytes(text);
    return file.write((lineEnded ? "" : "\r\n") + source + ';' + source + "\r\n") > 0 && file.flush();
}

/// Once only: a window would otherwise raise one box for each of its texts.
void reportLostFile(const QString& caption)
{
    if (const QMutexLocker lock(&mutex); std::exchange(language.lossReported, true))
        return;
    postToUiThread([caption] {
        showMessage({.kind = MessageKind::Error,
                     .text = "The language file could not be found!",
                     .caption = caption});
    });
}

void tellHost()
{
    QMutexLocker lock(&mutex);
    const std::function<bool()> notify = language.notifyHost;
    // The callback runs without the lock, so other threads can go on translating while the host
    // works.
    lock.unlock();
    if (notify && !notify())
        ShowInformation("Det gick inte att uppdatera huvudprogrammet!");
}

} // namespace

QString TranslateText(const QString& text)
{
    {
        const QMutexLocker lock(&mutex);
        if (!language.enabled || !language.image || needsNoTranslation(text))
            return text;
        if (const auto known = language.known.constFind(text); known != language.known.constEnd())
            return *known;
        const std::optional<QString> found = lookUp(*language.image, text);
        // A missing text is remembered as itself before the lock is released. Other threads then
        // find it here instead of appending it too, and a file that cannot be written is not tried
        // again for each showing.
        language.known.insert(text, found.value_or(text));
        if (found)
            return *found;
    }
    AddMissingTranslation(text);
    return text;
}

bool LoadLanguageFile(const QString& fileName)
{
    const QMutexLocker lock(&mutex);
    // Dropped before reading, so a failed load leaves texts untranslated instead of answered from
    // the old file.
    language.image.reset();
    language.known.clear();
    try {
        language.image = readFile(fileName);
    } catch (const Error&) {
        return false;
    }
    language.fileName = fileName;
    language.lossReported = false;
    return true;
}

QString languageFileName()
{
    const QMutexLocker lock(&mutex);
    return language.fileName;
}

void setTranslationEnabled(bool enabled)
{
    const QMutexLocker lock(&mutex);
    language.enabled = enabled;
}

bool isTranslationEnabled()
{
    const QMutexLocker lock(&mutex);
    return language.enabled;
}

void AddMissingTranslation(const QString& text)
{
    const QString fileName = languageFileName();
    if (!QFileInfo::exists(fileName))
        return reportLostFile("Error");
    if (const QMutexLocker lock(&mutex); !appendEntry(text))
        return;
    if (!LoadLanguageFile(fileName))
        return reportLostFile("Error in ");
    postToUiThread(tellHost);
}

void setLanguageFileListener(std::function<bool()> notify)
{
    const QMutexLocker lock(&mutex);
    language.notifyHost = std::move(notify);
}

} // namespace orvand
