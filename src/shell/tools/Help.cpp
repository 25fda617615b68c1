#include "shell/tools/Help.h"

#include "core/context/ModuleContext.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "orvand/about.h"
#include "output/update/ProgramUpdate.h"
#include "platform/Error.h"
#include "platform/dicom/DicomDictionary.h"
#include "platform/files/Files.h"
#include "platform/process/Programs.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QScopeGuard>
#include <QStyle>

namespace orvand {

namespace {

const QString aboutLibrary = QStringLiteral("UlvenorAbout.so");

/// The update service's verified copy; empty when there is none.
QString downloadedFile(const ModuleContext& context, const QString& name)
{
    QString path = context.paths.UlvAppDataPath + name;
    return ProgramUpdate(context).UlvCheckForNewExeFile(path) == UpdateResult::Usable ? path : QString();
}

QString installedFile(const ModuleContext& context, const QString& name)
{
    const QFileInfo file(context.paths.AppPath + name);
    return file.isFile() ? file.absoluteFilePath() : QString();
}

const char16_t* utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

} // namespace

void openManual(const ModuleContext& context)
{
    const QString name = safePathComponent(TranslateText("OrvandG4-manual-SV.doc"));
    QString manual = installedFile(context, name);
    if (manual.isEmpty())
        manual = downloadedFile(context, name);
    if (manual.isEmpty() || !shellOpen(manual))
        ShowInformation("Hittade inte manualen i aktuell katalog!");
}

void ShowAboutBox(const ModuleContext& context)
{
    QString path = downloadedFile(context, aboutLibrary);
    if (path.isEmpty())
        path = installedFile(context, aboutLibrary);
    QLibrary library(path);
    if (path.isEmpty() || !library.load()) {
        ShowError(TranslateText("Hittade inte UlvenorAbout.dll i aktuell katalog eller i Path!"));
        return;
    }
    const auto unload = qScopeGuard([&library] { library.unload(); });
    const auto show = reinterpret_cast<TShowAbout>(library.resolve("ShowAbout"));
    if (!show)
        return;

    const QString program = QCoreApplication::applicationFilePath();
    // The DICOM library is part of the module, and has no file of its own to name.
    const QString dicomLibrary;
    const QString style = QApplication::style()->name();
    const std::int32_t status = show(utf16(program), utf16(context.paths.AppPath),
                                     int(context.CurrentSiteIDType), DicomLibraryVersion, utf16(dicomLibrary),
                                     context.startup.dicomAvailable, utf16(context.DBConnection.ServerName),
                                     utf16(context.DBConnection.Databasename), 0, utf16(style));
    if (status < 0)
        throw Error(QString("ShowAbout: 0x%1").arg(quint32(status), 8, 16));
}

} // namespace orvand
