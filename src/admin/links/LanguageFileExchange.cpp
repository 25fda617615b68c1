/*
 * Exchanges the language file with the service and uses version numbers to decide what is worth
 * sending or fetching. An upload records the version that was sent, which the page compares with
 * the file in use. A download first fetches a small version file, and replaces the local file only
 * when the remote number is higher and the user agrees.
 */
#include "admin/links/LanguageFileExchange.h"

#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/site/ClinicPlace.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "output/service/ServiceLink.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/ini/IniFile.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace orvand {

namespace {

// Without these two settings, the file that is in use is meant.
QString languageFolder()
{
    // The folder must end with a separator because localFile() only joins the two parts. With
    // "/srv/lang/dk.lng" in use, the fallback gives "/srv/lang/" and "dk.lng".
    return settings::languageFolder.read().value_or(QFileInfo(languageFileName()).path() + '/');
}

QString language()
{
    return settings::languageFile.read().value_or(QFileInfo(languageFileName()).fileName());
}

QString localFile()
{
    return languageFolder() + language();
}

// With the language "dk.lng", the kind "version" and the place "Nord" the path is
// "/dk.lngversion£¤Nord". When translation is off, both language and kind drop out and "/Nord"
// remains.
QString remotePath(const QString& kind, const QString& place)
{
    return '/' + (isTranslationEnabled() ? language() + kind + "£¤" : QString()) + place;
}

/// Nothing when the service has no such file.
std::optional<int> remoteVersion(ServiceLink& link, const QString& place, int fallback)
try {
    const QString file = temporaryFolder() + "/dk-lang-version.txt";
    link.DownloadFile(remotePath("version", place), file);
    return IniFile::load(file).intValue("Programversion", "versionsnummer", fallback);
} catch (const Error&) {
    // Any Error ends up here, a failed transfer as well as an absent file, and the download then
    // stops without a message. A version file that lacks the number gives the fallback instead.
    return {};
}

} // namespace

std::optional<int> languageFileVersion()
{
    return parseInt(TranslateText("LangFileVersion").trimmed());
}

bool uploadLanguageFile(ServiceLink& link)
{
    if (AskYesNo("Ladda upp språkfilen till Ulvenor för översättning?") != Answer::Yes)
        return false;
    // The file is posted only if the connection succeeds; a false result from either step gives
    // the same message.
    if (!link.ConnectToInternet() || !link.PostLanguageFile(localFile())) {
        ShowInformation("Det gick inte att ansluta till Internet!");
        return false;
    }
    // Reached only after a successful post, since this number is what keeps the upload button off.
    settings::languageFileSent.write(QString::number(languageFileVersion().value_or(1)));
    ShowInformation(
        "Uppladdning klar!\r\rDu kan inte ladda upp någon ny språkfil förrän en nyare är nerladdad.");
    return true;
}

void downloadLanguageFile(ServiceLink& link, Connection& db)
{
    link.window().showStatus("Internetuppkoppling", "Uppdaterar programvaran, vänta...");
    // Set up before the first attempt to connect, so the link is closed and the status window
    // hidden on every way out, exceptions included.
    const auto close = qScopeGuard([&link] {
        link.DisconnectFromInternet();
        link.window().hide();
    });
    if (!link.ConnectToInternet())
        return;
    const QString place = GetClinicPlace(db);
    const int current = languageFileVersion().value_or(1);
    // The current version is also the fallback, so a remote file without a number is reported as
    // nothing newer.
    const std::optional<int> remote = remoteVersion(link, place, current);
    if (!remote)
        return;
    if (current >= *remote)
        return ShowInformation("Du har redan den senaste versionen av språkfilen!");

    const QString version = QString::number(*remote);
    if (AskYesNoRaw(TranslateText("Din aktuella version av språkfilen är ") + QString::number(current) +
                    '\r' + TranslateText("Versionen på Internet är ") + version + "\r\r" +
                    TranslateText("Vill du ladda ner denna version från Internet?")) != Answer::Yes)
        return;
    // An empty kind names the language file itself, which is written over the local one.
    link.DownloadFile(remotePath({}, place), localFile());
    ShowMessageText(TranslateText("Språkfil version ") + version + TranslateText(" finns nu i katalogen ") +
                    languageFolder() + "\r\r" +
                    TranslateText("Du måste starta om Orvand för att den nya versionen skall laddas"));
}

} // namespace orvand
