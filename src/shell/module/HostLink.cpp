/*
 * Ties the module to its host: it takes over the host's connection, paths and language, and
 * registers the module's own connection as the source for site settings and auditing. The
 * constructor installs the callbacks, SetDefaultData applies what the host sends, and
 * prepareDatabase then opens both connections, upgrades the schema and loads the startup values.
 * The registrations are global and point into this object, so ReleaseDefaultData must undo them
 * before it is gone.
 */
#include "shell/module/HostLink.h"

#include "core/audit/AuditLog.h"
#include "core/log/EventLog.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/schema/Schema.h"
#include "core/settings/SessionSettings.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "core/translation/StandardTexts.h"
#include "core/translation/Translation.h"
#include "platform/version/TVersionInfo.h"

#include <QGuiApplication>
#include <QScreen>

namespace orvand {

namespace {

void storeMissingSettings()
{
    // Other programs of the suite read these, and expect them to be there.
    for (const Setting* setting :
         {&settings::firstEngineInUse, &settings::secondEngineInUse, &settings::groupingBackground}) {
        // Writes the fallback just where nothing can be read, so a value that is already stored is
        // kept.
        if (!setting->read())
            setting->write(setting->fallback);
    }
}

QStringList standardArchiveTabs()
{
    QStringList captions;
    for (const char* caption : {"Bilder", "Intraorala", "Extraorala", "Röntgen", "Övriga", "Filkopplingar"})
        captions << TranslateText(caption);
    return captions;
}

} // namespace

HostLink::HostLink(TUlvLoginWindow& login)
    : login_(login), context_(login.Database1(), lopnrDatabase_), hostVersion_(TVersionInfo().ProductVersion)
{
    setSiteConnection(&lopnrDatabase_);
    // Runs when an audit entry asks for its source, so user, site type and patient are those of
    // that moment. The patient is 0 as long as no activePatient_ function has been set.
    setAuditSource([this] {
        keepUpWithHost();
        return AuditSource{.connection = &lopnrDatabase_,
                           .userName = context_.user.currentUserName,
                           .programVersion = hostVersion_,
                           .programKind = LogProgramKind(int(context_.CurrentSiteIDType)),
                           .activePatient = activePatient_ ? activePatient_() : 0};
    });
    setLanguageFileListener([this] {
        return context_.host.send(TSiteIDType::stVimra, {.msgtyp = TUlvmessageTyp::mtInformationUpdated,
                                                         .sparam1 = "RereadLanguageFile"});
    });
    installStandardTexts();
}

HostLink::~HostLink()
{
    ReleaseDefaultData();
}

void HostLink::SetDefaultData(const TUlvDefaultData& data)
{
    // Compared before takeOver hands the context the new data, as the old string is needed to see
    // a change. An unchanged string leaves the connection's settings alone.
    if (data.GlobConnectionString != context_.GlobConnectionString)
        lopnrDatabase_.setSettings(ConnectionSettings::fromString(data.GlobConnectionString));
    context_.takeOver(data);

    const HostPaths& paths = context_.paths;
    setSettingsPaths(paths.UserRegPath, paths.MachineRegPath);
    // The language file is loaded only if the host wants it, and a failed load leaves translation
    // off.
    setTranslationEnabled(data.UseLanguageFile && LoadLanguageFile(paths.TheLanguageFileName));
    setUpProgress({.programPath = paths.progressapp,
                   .appDataFolder = paths.UlvAppDataPath,
                   .applicationFolder = paths.AppPath});
}

// Takes back what the constructor and SetDefaultData registered. The audit source and the language
// listener capture this object, and the site connection is one of its members, so none of them may
// outlive it.
void HostLink::ReleaseDefaultData()
{
    removeStandardTexts();
    setUpProgress({});
    setLanguageFileListener({});
    setTranslationEnabled(false);
    setAuditSource({});
    setSiteConnection(nullptr);
}

void HostLink::rereadLanguageFile()
{
    // A failed reread turns translation off, and later rereads then do nothing until it is enabled
    // again.
    if (isTranslationEnabled())
        setTranslationEnabled(LoadLanguageFile(context_.paths.TheLanguageFileName));
}

/// The work must not go on unaudited because only the module's own connection was lost.
void HostLink::keepUpWithHost()
{
    try {
        // Follows the host: while its connection is closed, the module's own is not opened either.
        // A failure is logged and not thrown, so the audit source is still delivered.
        if (context_.hostConnection.isOpen())
            lopnrDatabase_.open();
    } catch (const std::exception& error) {
        logFailure("WriteLog", 1, errorText(error));
    }
}

bool HostLink::connect()
{
    try {
        lopnrDatabase_.open();
        context_.hostConnection.open();
        return true;
    } catch (const std::exception& error) {
        const TDBConnection& names = context_.DBConnection;
        ShowMessageText(TranslateText("Det gick inte att ansluta till databasen ") + names.ServerName + ": " +
                        names.Databasename + "\r\r" + errorText(error));
        return false;
    }
}

// The order matters: the schema can be upgraded only over an open connection, and tabs and startup
// values are read or written only once it is usable. False means that the module cannot work with
// this database.
bool HostLink::prepareDatabase()
{
    if (!connect())
        return false;
    startEventLog();

    const SchemaResult schema = upgradeSchema(context_.hostConnection);
    // Problems are shown even when the schema is usable; only an unusable one ends the
    // preparation.
    for (const QString& problem : schema.problems)
        ShowMessageText(problem);
    if (!schema.usable)
        return false;
    // A failure to seed the tabs is shown, but does not stop the start.
    guarded(
        "Följande DATABASFEL har uppstått: ",
        [this] { seedArchiveTabs(context_.hostConnection, standardArchiveTabs()); }, ShowMessageText);

    // There may be no primary screen; 96 dots per inch are then assumed.
    const QScreen* screen = QGuiApplication::primaryScreen();
    context_.startup =
        loadStartupValues(lopnrDatabase_, schema.dicomAvailable, screen ? screen->logicalDotsPerInch() : 96);
    setDicomAeSwitches({.useServerNameWhenRemote = context_.startup.citrixNameAsAe,
                        .useComputerName = context_.startup.computerNameAsAe});
    storeMissingSettings();
    return true;
}

} // namespace orvand
