/*
 * Decides whether a program file is current and, if the server has a newer one, downloads,
 * verifies and stores it. UlvCheckForNewExeFile finds the local file and its version, then update
 * asks the server, lets download fetch the file with its signature, and either starts the new
 * version or hands back the stored path. Connection errors become messages and an UpdateResult in
 * UlvCheckForNewExeFile, while a refused or unwritable download comes back as a Fetched value.
 */
#include "output/update/ProgramUpdate.h"

#include "core/context/ModuleContext.h"
#include "core/log/EventLog.h"
#include "core/progress/Progress.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "core/update/FileVersions.h"
#include "output/update/UpdateConnection.h"
#include "platform/files/Files.h"
#include "platform/files/SystemErrors.h"
#include "platform/text/Ansi.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QVersionNumber>

#include <unistd.h>

namespace orvand {

namespace {

void showStep(const char* lead, const QString& name)
{
    ShowProgressThread(TranslateText("Uppdaterar"), TranslateText(lead) + name + TranslateText(", vänta..."));
}

// A missing file gives a message only when there is a reason to show; without one it passes
// silently. A file that is present gives a message either way.
void reportFailedCheck(const QString& name, bool present, const QString& reason)
{
    const QString detail = reason.isEmpty() ? QString() : "\r\r" + TranslateText("Felet är:") + ' ' + reason;
    if (present)
        ShowMessageText(TranslateText("Det gick inte kontrollera senaste verionen av") + ' ' + name +
                        TranslateText(" mot servern!") + detail);
    else if (!reason.isEmpty())
        ShowMessageText(TranslateText("Det gick inte att ladda ner senaste versionen av") + ' ' + name + '!' +
                        detail);
}

[[noreturn]] void replaceProcess(const QString& program, const QStringList& parameters)
{
    // These byte arrays own the characters that the pointers below refer to, so the list must stay
    // unchanged until execv. The program's path comes first, as a new process expects.
    QByteArrayList words{QFile::encodeName(program)};
    for (const QString& parameter : parameters)
        words << parameter.toLocal8Bit();
    std::vector<char*> arguments;
    for (QByteArray& word : words)
        arguments.push_back(word.data());
    // execv finds the end of the arguments by this null pointer. It returns only on failure, so
    // the throw after it needs no test.
    arguments.push_back(nullptr);
    ::execv(arguments.front(), arguments.data());
    throw Error(program + ": " + systemErrorText(errno));
}

} // namespace

// The cipher is kept as a pointer and has to outlive this object. runningProgram is left out and
// so gets its default, the path of this application.
ProgramUpdate::ProgramUpdate(const ModuleContext& context)
    : setup_{{context.paths.AppPath, context.paths.UlvAppDataPath},
             context.LbBlowfish1,
             static_cast<int>(context.CurrentSiteIDType),
             context.user.LoginUserName}
{
}

bool ProgramUpdate::isServerConfigured()
{
    return settings::updateServer.read().has_value();
}

UpdateResult ProgramUpdate::UlvCheckForNewExeFile(QString& file) const
{
    if (file.isEmpty())
        file = setup_.runningProgram;
    const QString name = QFileInfo(file).fileName();
    // The running program does not count as a download here, even when it lies in the download
    // folder, so its version is read from the file itself.
    const bool isDownload =
        file != setup_.runningProgram && QFileInfo(file) == QFileInfo(setup_.files.appDataFolder + name);
    const auto download = isDownload ? setup_.files.verified(name) : std::nullopt;
    bool present = isDownload ? download.has_value() : QFile::exists(file);
    // A file that is missing, or a download that fails its check, is replaced by the copy in the
    // application folder, and the caller gets that path.
    if (!present && QFile::exists(setup_.files.applicationFolder + name)) {
        file = setup_.files.applicationFolder + name;
        present = true;
    }

    const UpdateResult unchanged = present ? UpdateResult::Usable : UpdateResult::NothingUsable;
    if (!isServerConfigured())
        return unchanged;
    try {
        // Leaving the try block runs this before a handler starts, so the progress window is told
        // to stop before an error message appears.
        const auto hideProgress = qScopeGuard(StopProgressThread);
        // A download counts as the version that its signature names, not by what it says of itself.
        const QVersionNumber local = !present   ? QVersionNumber()
                                     : download ? parseVersion(download->version)
                                                : versionOf(file);
        return update(file, name, present, local);
    } catch (const UpdateConnection::Failed& failure) {
        // This is the one error after which a file that is present still counts as usable; the
        // handlers below end in NothingUsable.
        reportFailedCheck(name, present, failure.message());
        return unchanged;
    } catch (const UpdateConnection::TimedOut& silence) {
        ShowMessageText(silence.message());
    } catch (const std::exception& error) {
        ShowError("Error in UlvCheckForNewExeFile!\r\r" + errorText(error));
    }
    return UpdateResult::NothingUsable;
}

UpdateResult ProgramUpdate::update(QString& file, const QString& name, bool present,
                                   const QVersionNumber& local) const
{
    showStep("Laddar ner ny version av ", name);
    UpdateConnection server(settings::updateServer.text(),
                            static_cast<quint16>(settings::updatePort.number()), setup_.programId);
    const QString announced =
        server.newestVersion(name, [&] { showStep("Servern laddar ner ny version av ", name); }).trimmed();
    const QVersionNumber newest = parseVersion(announced);
    // Versions are compared part by part, so 2.10 is newer than 2.9. Without a local file the
    // local version is null, which is lower than a version that has parts.
    if (newest <= local)
        return present ? UpdateResult::Usable : UpdateResult::NothingUsable;

    // A stored and verified download is not fetched again if it is exactly the announced version;
    // an older or a newer one is replaced.
    const auto cached = setup_.files.verified(name);
    if (!cached || parseVersion(cached->version) != newest) {
        const Fetched fetched = download(server, name, announced);
        const QString offered = TranslateText("Det fanns en ny version av") + ' ' + name + ' ';
        if (fetched == Fetched::Refused) {
            ShowMessageText(offered + TranslateText("tillgänglig, men filens signatur stämde inte. "
                                                    "Ingenting har sparats."));
            return UpdateResult::NotSaved;
        }
        if (fetched == Fetched::NotWritten) {
            ShowMessageText(offered +
                            TranslateText("tillgänglig. Den gick dock inte att spara ner i katalogen ") +
                            '\r' + setup_.files.appDataFolder + '!');
            return UpdateResult::NotSaved;
        }
    }
    // A running program has to be restarted to become current; for another file the caller is only
    // pointed to the stored one.
    if (file == setup_.runningProgram)
        return startNewVersion(name);
    file = setup_.files.appDataFolder + name;
    return UpdateResult::Usable;
}

ProgramUpdate::Fetched ProgramUpdate::download(UpdateConnection& server, const QString& name,
                                               const QString& version) const
{
    showStep("Laddar ner ny version av ", name);
    const QByteArray encipheredFile = server.download(name);
    const QByteArray encipheredSignature = server.download(name + signatureSuffix);
    // Whatever cannot be shown to come from the publisher is refused as such, whether it fails to
    // decipher or its signature does not fit; only a failing store is the folder's fault.
    QByteArray bytes;
    QByteArray signature;
    try {
        // Thrown inside the try, so a missing cipher is refused like a file that fails to
        // decipher.
        if (!setup_.cipher)
            throw Error("The host has supplied no cipher.");
        bytes = setup_.cipher->decrypt(encipheredFile);
        signature = setup_.cipher->decrypt(encipheredSignature);
    } catch (const Error& error) {
        logFailure("UlvCheckForNewExeFile", 1, name + ' ' + version + ": " + error.message());
        return Fetched::Refused;
    }
    // The version is the one announced, which is newer than ours: a signature for an older
    // release, or for another file, does not fit it.
    if (!setup_.files.isAuthentic(name, version, bytes, signature)) {
        logFailure("UlvCheckForNewExeFile", 1, "The signature of " + name + ' ' + version + " does not fit.");
        return Fetched::Refused;
    }
    try {
        setup_.files.store(name, version, bytes, signature);
        return Fetched::Stored;
    } catch (const Error& error) {
        logFailure("UlvCheckForNewExeFile", 1, error.message());
        return Fetched::NotWritten;
    }
}

UpdateResult ProgramUpdate::startNewVersion(const QString& name) const
{
    const QString program = setup_.files.appDataFolder + name;
    // If this program already runs from the download folder, its process is replaced and nothing
    // after replaceProcess runs. Otherwise the download starts beside it, and Restarted tells the
    // caller to end.
    if (QFileInfo(program) == QFileInfo(setup_.runningProgram)) {
        ShowProgressThread(TranslateText("Startar ny version"), TranslateText("Startar ny version av") + ' ' +
                                                                    name + ". " + TranslateText("Vänta") +
                                                                    "...");
        // execv keeps the working directory, so it is set here to the folder that startDetached is
        // given below.
        QDir::setCurrent(setup_.files.applicationFolder);
        replaceProcess(program, restartParameters());
    }
    if (!QProcess::startDetached(program, restartParameters(), setup_.files.applicationFolder))
        throw Error(program);
    return UpdateResult::Restarted;
}

// Every user of the machine can read a command line, so the password is asked for again.
QStringList ProgramUpdate::restartParameters() const
{
    QStringList parameters = QCoreApplication::arguments().mid(1);
    parameters << "RESTARTING=1";
    // The login name is added only if no parameter contains this switch, in upper or lower case,
    // so a name that was already passed on is not repeated.
    const QString userSwitch = "ENCRYPTEDUSNAME=";
    if (setup_.cipher && !setup_.loginName.isEmpty() &&
        parameters.filter(userSwitch, Qt::CaseInsensitive).isEmpty())
        parameters << userSwitch + setup_.cipher->encrypt(toAnsi(setup_.loginName)).toBase64();
    return parameters;
}

} // namespace orvand
