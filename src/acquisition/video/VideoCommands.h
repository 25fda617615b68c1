#pragma once
// The archive's video commands. A clip belongs to the patient who was open when its window opened.

#include "archive/grid/Thumbnail.h"

namespace orvand {

class Intake;
struct VideoToEdit;

class VideoCommands {
public:
    explicit VideoCommands(Intake& intake) : intake_(intake) {}

    void showLiveVideo();
    void addVideoFiles();
    void recordVideo();
    void editVideo(const Thumbnail& thumbnail);

private:
    void addUnsavedClip(int patient, const QString& path);
    void showVideoWindow(VideoToEdit clip, ThumbnailId thumbnail);

    Intake& intake_;
};

} // namespace orvand
