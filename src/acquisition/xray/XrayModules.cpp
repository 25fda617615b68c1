/*
 * Reads the capture programs from numbered settings sections, builds their command line and lists
 * what they have delivered. The folder named in OUTDIR and the one searched afterwards both come
 * from xrayDeliveryFolder; the search goes into its subfolder named by the patient's number.
 */
#include "acquisition/xray/XrayModules.h"

#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "imaging/files/ImageUtilities.h"

#include <QDir>

namespace orvand {

namespace {

constexpr int kStaleAfterSeconds = 10 * 60;

} // namespace

QList<XrayModule> xrayModules()
{
    QList<XrayModule> modules;
    for (;;) {
        // The list's size is the next section number: XRayModule_0, XRayModule_1 and so on. The
        // first section without a Name ends the search, so a gap hides those after it.
        const QString section = "XRayModule_" + QString::number(modules.size());
        const QString name = ReadSetting(section, "Name");
        if (name == missingSetting)
            return modules;
        modules.append({name, ReadSetting(section, "Path")});
    }
}

QString xrayDeliveryFolder()
{
    const QString folder = settings::xrayFolder.text();
    // A relative path counts as not set, like an empty one.
    if (!QDir::isAbsolutePath(folder))
        return {};
    return folder.endsWith('/') ? folder : folder + '/';
}

QStringList xrayArguments(const XrayModule& module, int patient, quint64 window)
{
    // DPI and ZOOM are kept under the program's name, not under its number.
    const QString section = "XRayModule_" + module.name;
    return {"PNR=" + QString::number(patient), "HWND=" + QString::number(window),
            "OUTDIR=" + xrayDeliveryFolder(), "DPI=" + ReadSetting(section, "DPI"),
            "ZOOM=" + ReadSetting(section, "ZOOM")};
}

QStringList deliveredXrays(int patient)
{
    const QString root = xrayDeliveryFolder();
    if (root.isEmpty())
        return {};
    // The stable sort by length keeps this name order among equal lengths: Rtg1, Rtg10, Rtg2
    // becomes Rtg1, Rtg2, Rtg10.
    QFileInfoList files =
        QDir(root + QString::number(patient)).entryInfoList({"Rtg*"}, QDir::Files, QDir::Name);
    // A series files them in this order, so Rtg2 must come before Rtg10.
    std::ranges::stable_sort(files, {}, [](const QFileInfo& file) { return file.completeBaseName().size(); });

    QStringList pictures;
    for (const QFileInfo& file : files) {
        if (file.size() > 0 && IsImageFile(file.fileName()))
            pictures.append(file.filePath());
        if (file.size() == 0 && file.lastModified().secsTo(QDateTime::currentDateTime()) > kStaleAfterSeconds)
            QFile::remove(file.filePath());
    }
    return pictures;
}

} // namespace orvand
