/*
 * Adds the video commands to the main window and lets the archive open a video for editing.
 * VideoCommands does the work on top of the shared Intake.
 */
#include "acquisition/intake/Intake.h"
#include "acquisition/video/VideoCommands.h"
#include "archive/Archive.h"
#include "platform/video/MediaDevices.h"
#include "shell/module/Module.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

#include <QAction>

namespace orvand {

void wireVideo(Module& module)
{
    auto& video = module.add<VideoCommands>(module.feature<Intake>());
    TOrvandMainForm& window = module.window();
    // Asked once, at wiring. If false, the file and recording commands are shown disabled, while
    // the live command is added without this check.
    const bool available = isVideoAvailable();
    window.addCommand(
        Place::AddLiveVideo, "LiveVideo1", "Live-Video...", [&video] { video.showLiveVideo(); },
        "camera-web");
    window
        .addCommand(
            Place::AddVideoFile, "Lggtillvideo1", "Lägg till video från fil...",
            [&video] { video.addVideoFiles(); }, "video-x-generic")
        ->setEnabled(available);
    window
        .addCommand(
            Place::AddRecordedVideo, "Spelainvideo1", "Spela in video...", [&video] { video.recordVideo(); },
            "media-record")
        ->setEnabled(available);
    // Without video support the archive's editVideo hook is left as it was.
    if (available)
        module.archive().hooks().editVideo = [&video](const Thumbnail& thumbnail) {
            video.editVideo(thumbnail);
        };
}

} // namespace orvand
