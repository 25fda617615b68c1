/*
 * Steps an editor through the thumbnails of a grid and keeps one visit for each that it came to.
 * visit() makes a thumbnail current and gives it a record; edit() runs the editor, which calls
 * back here to find neighbours, move and report a save. Once a picture has been saved as new the
 * browser is detached: it offers no neighbours and stores no more outcomes.
 */
#include "archive/opening/ThumbnailBrowser.h"

#include "archive/grid/ThumbnailFiles.h"
#include "archive/grid/ThumbnailGrid.h"
#include "editor/window/TBildEditorForm3.h"
#include "imaging/codecs/PictureFiles.h"
#include "records/dicom/DicomImageData.h"

namespace orvand {
namespace {

bool isCandidate(const Thumbnail& item)
{
    return item.kind == ThumbnailKind::Dicom ? item.ImageData != nullptr : item.isPictureFile();
}

/// Without the hyphen, which some sources leave out when they store.
QString patientIdOf(const UlvImageData& record)
{
    const auto* object = dynamic_cast<const DicomImageData*>(&record);
    return object ? object->text(tags::PatientID).remove('-').trimmed() : QString();
}

} // namespace

bool ThumbnailBrowser::Visit::changedPatient() const
{
    // Compares the id as it is now with the one kept at the first visit. For a record that is not
    // a DicomImageData both are empty, so nothing has changed.
    return patientIdOf(*item.ImageData) != patientId;
}

ThumbnailBrowser::ThumbnailBrowser(const ThumbnailGrid& grid, const Thumbnail& first) : grid_(grid)
{
    visit(first);
}

void ThumbnailBrowser::visit(Thumbnail item)
{
    current_ = item.id;
    item.ImageData = recordOf(item);
    // Coming back to a thumbnail keeps its first visit, since try_emplace does not overwrite. The
    // original location, patient id and a Saved outcome survive, and a record newly made for a
    // file is dropped.
    visits_.try_emplace(item.id, Visit{item, item.ImageData->GetLocation(), item.ImageData->m_handler,
                                       patientIdOf(*item.ImageData)});
}

bool ThumbnailBrowser::edit(const EditorCreator& createEditor)
{
    const auto withBrowser = [&](std::shared_ptr<UlvImageData> record) {
        QDialog* dialog = createEditor(std::move(record));
        if (auto* editor = dynamic_cast<TBildEditorForm3*>(dialog))
            editor->setBrowser(*this);
        return dialog;
    };
    // An empty creator is passed on as null, so that ShowEditor sees it is missing; the wrapper
    // itself would never be empty.
    const EditorOutcome outcome =
        ShowEditor(createEditor ? EditorCreator(withBrowser) : nullptr, current().record);
    // The outcome belongs to the picture that is current at closing, which need not be the one the
    // editor opened with. Closed is not stored, so an earlier save stays on record.
    if (!detached_ && (outcome == EditorOutcome::Saved || outcome == EditorOutcome::Deleted))
        visits_.at(current_).outcome = outcome;
    return outcome != EditorOutcome::NotShown;
}

EditorItem ThumbnailBrowser::current() const
{
    const Thumbnail& item = lastVisit().item;
    if (lastVisit().outcome == EditorOutcome::Saved)
        return {.record = item.ImageData};
    return {item.ImageData, item.isRed(), item.RaderaOriginalBild, item.OrgImageData};
}

std::optional<ThumbnailBrowser::Id> ThumbnailBrowser::neighbour(Direction direction, bool markedOnly) const
{
    const Thumbnail* from = detached_ ? nullptr : grid_.find(current_);
    if (!from)
        return std::nullopt;
    const std::vector<Thumbnail>& items = grid_.items();
    const int step = int(direction);
    // The pointer from find lies in the grid's own vector, so the subtraction gives its index.
    // From index 4 with step -1 the search tries 3, 2, 1 and 0, then gives up.
    for (auto i = from - items.data() + step; i >= 0 && i < std::ssize(items); i += step)
        if (isCandidate(items[i]) && (!markedOnly || items[i].selected || items[i].isRed()))
            return items[i].id;
    return std::nullopt;
}

QImage ThumbnailBrowser::icon(Id id) const
try {
    const auto visited = visits_.find(id);
    const bool changed = visited != visits_.end() && visited->second.outcome == EditorOutcome::Saved;
    // The grid's own picture will do unless the thumbnail was saved during this round, when only
    // the visit's record is up to date.
    if (QImage shown = grid_.pictureOf(id); !changed && !shown.isNull())
        return shown;

    const std::shared_ptr<UlvImageData> record =
        changed ? visited->second.item.ImageData : recordOf(*grid_.find(id));
    if (const auto* file = dynamic_cast<const FileImageData*>(record.get()))
        return loadThumbnail({.fileName = file->loadedfilename, .box = {kThumbnailSide, kThumbnailSide}})
            .picture;
    return record->GetIconGraphic();
} catch (const Error&) {
    // The user is told what is wrong with the picture on stepping to it.
    return {};
}

bool ThumbnailBrowser::moveTo(Id id)
{
    const Thumbnail* item = grid_.find(id);
    if (!item)
        return false;
    // A file's record keeps its decoded picture, and a tab may hold thousands.
    if (auto* file = dynamic_cast<FileImageData*>(lastVisit().item.ImageData.get()))
        file->setPicture({});
    // Must come after the clean-up above, where lastVisit() still means the picture being left.
    visit(*item);
    return true;
}

void ThumbnailBrowser::currentSaved()
{
    if (!detached_)
        visits_.at(current_).outcome = EditorOutcome::Saved;
}

} // namespace orvand
