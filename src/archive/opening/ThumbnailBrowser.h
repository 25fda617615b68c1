#pragma once
// Lets the editor step through the thumbnails of the shown tab, and remembers what became of each, so
// that the archive can bring them up to date when the editor has closed.

#include "archive/opening/ShowEditor.h"
#include "editor/window/PictureBrowser.h"

#include <map>

namespace orvand {

class ImageHandler;
class ThumbnailGrid;

class ThumbnailBrowser : public PictureBrowser {
public:
    struct Visit {
        /// As it was when the editor came to it, but always with its record.
        Thumbnail item;
        QString location{};
        ImageHandler* source = nullptr;
        /// Of a DICOM object, where the user may correct it.
        QString patientId{};
        EditorOutcome outcome = EditorOutcome::Closed;

        bool changedPatient() const;
    };

    ThumbnailBrowser(const ThumbnailGrid& grid, const Thumbnail& first);

    /// Runs the editor; false when it could not be shown.
    bool edit(const EditorCreator& createEditor);
    const std::map<ThumbnailId, Visit>& visits() const { return visits_; }
    const Visit& lastVisit() const { return visits_.at(current_); }
    bool madeNewPicture() const { return detached_; }

    EditorItem current() const override;
    std::optional<Id> neighbour(Direction direction, bool markedOnly) const override;
    QImage icon(Id id) const override;
    bool moveTo(Id id) override;
    void currentSaved() override;
    void savedAsNew() override { detached_ = true; }

private:
    void visit(Thumbnail item);

    const ThumbnailGrid& grid_;
    std::map<ThumbnailId, Visit> visits_;
    ThumbnailId current_ = 0;
    bool detached_ = false;
};

} // namespace orvand
