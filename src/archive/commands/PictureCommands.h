#pragma once
// The user's side of moving, signing and deleting: which thumbnails a command applies to, its questions
// and its messages. The picture store does the changing, and checks the rights.

#include "archive/grid/Thumbnail.h"
#include "records/store/PictureStore.h"

namespace orvand {

class Archive;

class PictureCommands {
public:
    /// `picturesChanged` is called after pictures have left the patient's archive.
    PictureCommands(Archive& archive, ModuleContext& context, std::function<void()> picturesChanged)
        : archive_(archive), context_(context), store_(context), picturesChanged_(std::move(picturesChanged))
    {
    }

    /// The clicked thumbnail, or all marked ones of its kind when there are several.
    void moveToTab(const Thumbnail& clicked, int tab);
    void moveToPatient();
    void sign(bool onlyMarked);
    void makeDefault(const Thumbnail& item);

    void deleteMarked();
    void deleteDropped(ThumbnailId id);

private:
    std::vector<Thumbnail> storedItems(ThumbnailKind kind, bool onlyMarked) const;
    void takeAway(const std::vector<Thumbnail>& items);
    /// True when something stored was deleted.
    bool deleteOne(const Thumbnail& item);
    void discardNew(const Thumbnail& item);
    bool deletePicture(const Thumbnail& item);
    bool deleteVideo(const Thumbnail& item);

    Archive& archive_;
    ModuleContext& context_;
    PictureStore store_;
    std::function<void()> picturesChanged_;
};

} // namespace orvand
