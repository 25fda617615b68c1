#include "acquisition/video/VideoCommands.h"

#include "acquisition/clipboard/ClipboardIntake.h"
#include "acquisition/video/TfrmEditVideo.h"
#include "acquisition/video/Tkamera.h"
#include "archive/Archive.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

namespace orvand {

void VideoCommands::showLiveVideo()
{
    const int patient = intake_.patientForCapture();
    if (patient == 0)
        return;
    Tkamera camera(intake_.archive().panel());
    QObject::connect(&camera, &Tkamera::stillCopied,
                     [&] { addFromClipboard(intake_, {.patient = patient}); });
    QObject::connect(&camera, &Tkamera::clipRecorded,
                     [&](const QString& path) { addUnsavedClip(patient, path); });
    camera.exec();
}

void VideoCommands::addVideoFiles()
{
    const int patient = intake_.patientForCapture();
    if (patient == 0)
        return;
    const QString filter = TranslateText("Videofiler") + " (*.avi *.dat *.mov *.mpg *.wmv)";
    for (const QString& path : chooseFilesToOpen({.filter = filter}))
        addUnsavedClip(patient, path);
}

void VideoCommands::recordVideo()
{
    if (const int patient = intake_.patientForCapture())
        showVideoWindow({.LocPatientnr = patient}, 0);
}

void VideoCommands::editVideo(const Thumbnail& thumbnail)
{
    VideoToEdit clip{.LocPatientnr = thumbnail.PatientNr, .LocLopnr = thumbnail.LopNr};
    if (thumbnail.LopNr == 0) {
        clip.OrgFilename = thumbnail.FileName;
        if (const QDate date = QDate::fromString(thumbnail.FileDate, Qt::ISODate); date.isValid())
            clip.OrgDatum = date;
    }
    showVideoWindow(clip, thumbnail.id);
}

void VideoCommands::addUnsavedClip(int patient, const QString& path)
{
    intake_.createThumbNail2({.patient = patient, .path = path, .video = true});
}

void VideoCommands::showVideoWindow(VideoToEdit clip, ThumbnailId thumbnail)
{
    Archive& archive = intake_.archive();
    // Only archive tabs list videos; filed under any other, a clip could not be found again.
    const ArchiveTab* tab = archive.activeTab();
    clip.tab = tab && tab->kind == TabKind::Archive ? archive.activeTabIndex() : 0;

    TfrmEditVideo window(archive.context(), clip, archive.panel());
    window.exec();
    if (window.storedGivenClip())
        archive.grid().remove(thumbnail);
    if (window.changedArchive())
        archive.PageControl3Change();
}

} // namespace orvand
