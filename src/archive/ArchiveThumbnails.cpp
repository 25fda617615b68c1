// Adding, opening and dropping thumbnails.

#include "archive/ArchiveParts.h"

#include "archive/commands/StoreExternal.h"
#include "archive/opening/OpenDocument.h"
#include "archive/opening/ThumbnailBrowser.h"
#include "archive/tabs/StoredThumbnails.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "records/images/PictureFileImageData.h"

#include <QFileInfo>
#include <QScrollBar>

namespace orvand {
namespace {

/// True when the patient's picture rows have changed.
bool takeFileOutcome(ThumbnailGrid& grid, const ThumbnailBrowser::Visit& visit)
{
    // A reference into the browser's record of the visit, not into the grid, so it stays usable
    // after the grid's own thumbnail is removed below.
    const Thumbnail& item = visit.item;
    // A new picture gets its number when the editor stores it; from then on the archive's rows show it.
    const bool stored = item.isRed() && static_cast<const FileImageData&>(*item.ImageData).lopnr > 0;
    // Two cases leave the grid: a red picture that now has a number, and one without rows that was
    // deleted in the editor. A picture that already had rows is not removed here even when
    // deleted; the refill in edit() deals with it. An Extern() picture stays in either case.
    if (!item.Extern() && (stored || (!item.hasRows() && visit.outcome == EditorOutcome::Deleted)))
        grid.remove(item.id);
    else
        grid.change(item.id);
    // Saving an Extern() picture leaves the patient's rows as they were, so it must not make
    // edit() refill the tab.
    return !item.Extern() && visit.outcome != EditorOutcome::Closed;
}

// InPlace means that the grid is already right and a recount is enough, while ElsewhereToo makes
// edit() fill the tab again.
enum class DicomChange { None, InPlace, ElsewhereToo };

/// What the sources hold now that they did not before.
DicomChange takeDicomOutcome(ModuleContext& context, ThumbnailGrid& grid,
                             const ThumbnailBrowser::Visit& visit)
{
    // An editor that was merely closed changed nothing, and edit() then has no reason to recount.
    if (visit.outcome == EditorOutcome::Closed)
        return DicomChange::None;
    const Thumbnail& item = visit.item;
    const UlvImageData& record = *item.ImageData;
    const bool saved = visit.outcome == EditorOutcome::Saved;

    // The file is the only copy until a source has the object.
    const bool stored = saved && (item.isStored() || record.m_handler);
    // Saving alone is not enough to drop the file: with no source behind the object, `stored` is
    // false and the file is kept.
    if (stored && item.DeleteLoadedFileWhenSaved)
        PictureStore(context).discardNewFile(item.LoadedFilename);

    // Stored to another source, the object is now in both, and the tab's count says so.
    const bool storedElsewhere = saved && visit.source && record.m_handler != visit.source;
    // The thumbnail goes in three cases: the object was saved to a source other than the one it
    // came from, it was saved under another patient, or it was not saved and its location is still
    // that of the visit. An object that had no source before, so that visit.source is null, does
    // not count as stored elsewhere and has its thumbnail updated instead.
    if (storedElsewhere || (saved && visit.changedPatient()) ||
        (!saved && record.GetLocation() == visit.location)) {
        grid.remove(item.id);
        return storedElsewhere ? DicomChange::ElsewhereToo : DicomChange::InPlace;
    }

    // Built from the edited data just to take its texts and colour over; the shown thumbnail keeps
    // its id, so other holders of that id still find it.
    const Thumbnail fresh = dicomThumbnail(item.ImageData, context.startup.dicomDateAttribute);
    grid.change(item.id, [&](Thumbnail& shown) {
        shown.icon = {};
        shown.caption = fresh.caption;
        shown.captionColor = fresh.captionColor;
        shown.captionHint = fresh.captionHint;
        // The red marker goes only when a source has the object. One that was saved without a
        // source stays red, and redexists() still reports it.
        if (stored && shown.isRed())
            shown.marker = Marker::None;
    });
    return DicomChange::InPlace;
}

} // namespace

ThumbnailGrid& Archive::grid() const
{
    return parts_->panel->grid();
}

// Adds at the end of any filling under way and scrolls to the new thumbnail. The id returned is
// the grid's, which the other methods here take.
ThumbnailId Archive::addThumbnail(Thumbnail item)
{
    parts_->tabs.finishFilling();
    // Must come before the item is moved into the grid. The flag is only ever raised here: adding
    // a thumbnail that is not red leaves an earlier true as it was.
    parts_->modified |= item.isRed();
    const ThumbnailId id = grid().add(std::move(item));
    grid().scrollTo(id);
    return id;
}

std::optional<ThumbnailId> Archive::createVideoThumbNail(int patientNr, int lopNr, Marker marker,
                                                         const QString& date, const QString& fileName)
{
    // No thumbnail can be made for some input; nothing is added then, and the caller gets an empty
    // result.
    std::optional<Thumbnail> item = videoThumbnail({patientNr, lopNr}, marker, date, fileName);
    if (!item)
        return {};
    // Files the video under the tab that is open now, whatever tab was open when it was recorded.
    item->BildFlik = activeTabIndex();
    return addThumbnail(*item);
}

// The grid's selection goes first. The grouping page is asked only when the grid has none
// selected, and without a page the result is empty.
std::vector<Thumbnail> Archive::selection() const
{
    std::vector<Thumbnail> selected = grid().selection();
    const GroupingPage* page = parts_->panel->page();
    return selected.empty() && page ? page->selection() : selected;
}

bool Archive::redexists() const
{
    return std::ranges::any_of(grid().items(), &Thumbnail::isRed);
}

// The current thumbnail wins over marks. With none current, the first marked DICOM picture is
// opened; marked files and videos are passed over, so marking just those leads to the message.
void Archive::openCurrent()
{
    if (const Thumbnail* current = grid().current())
        return openThumbnail(current->id);
    for (const Thumbnail& item : grid().marked())
        if (item.kind == ThumbnailKind::Dicom)
            return openThumbnail(item.id);
    ShowInformation("Markera först den bild som skall redigeras.");
}

void Archive::openThumbnail(ThumbnailId id)
{
    if (!grid().find(id))
        return;
    // A copy, because editing can remove this very thumbnail from the grid while the item is still
    // being used.
    const Thumbnail item = *grid().find(id);
    // A scan not yet stored lives only in its file, which another program may have deleted.
    if (item.isRed() && item.kind != ThumbnailKind::Dicom && !item.FileName.isEmpty() &&
        !QFileInfo::exists(item.FileName))
        return ShowMessageText(TranslateText("Filen saknas: ") + item.FileName);
    // The order of the tests decides. Pictures go to the editor even when red; a video never
    // reaches quickSave or openDocument(), even with no video hook set. A red item of another kind
    // falls through to openDocument() when there is no quickSave hook.
    guarded("Det gick inte att visa bilden!", [&] {
        if (item.kind == ThumbnailKind::Dicom || item.isPictureFile())
            edit(item);
        else if (item.kind == ThumbnailKind::Video && hooks().editVideo)
            hooks().editVideo(item);
        else if (item.kind == ThumbnailKind::Video)
            ShowInformation(
                "Det gick inte att initiera DirectX!\r\rDet går inte att visa eller spela in Video!");
        else if (item.isRed() && hooks().quickSave)
            hooks().quickSave(item);
        else
            openDocument(item.FileName);
    });
}

// Lets the user browse from one picture to the next in the editor, then settles each visited
// thumbnail by its outcome. The tab is filled again only when updating single thumbnails cannot
// give the right picture.
void Archive::edit(const Thumbnail& item)
{
    // takeDicomOutcome() dereferences the image data, so a DICOM thumbnail without it must not get
    // further.
    if (item.kind == ThumbnailKind::Dicom && !item.ImageData)
        return ShowInformation("Bilden är inte tillgänglig!");
    parts_->tabs.finishFilling();
    const int patient = patientNr();
    ThumbnailBrowser browser(grid(), item);
    // The patient may have been changed while the editor was up. The grid then belongs to somebody
    // else, and the outcomes must not be applied to it.
    if (!browser.edit(hooks().createEditor) || patientNr() != patient)
        return;

    // These gather over all visits: `rowsChanged` for stored files, `objectsChanged` for the DICOM
    // count, and `refill` for changes that the grid cannot show by itself.
    bool rowsChanged = false;
    bool refill = browser.madeNewPicture();
    bool objectsChanged = refill && browser.lastVisit().item.kind == ThumbnailKind::Dicom;
    for (const auto& [id, visit] : browser.visits()) {
        if (visit.item.kind == ThumbnailKind::Dicom) {
            const DicomChange change = takeDicomOutcome(parts_->context, grid(), visit);
            objectsChanged |= change != DicomChange::None;
            // Only a fetch gives the thumbnails of both copies.
            refill |= change == DicomChange::ElsewhereToo;
        } else {
            rowsChanged |= takeFileOutcome(grid(), visit);
        }
        // Whether the source still has the object under this patient too, only the source can tell.
        refill |= visit.changedPatient();
    }
    if (objectsChanged)
        parts_->tabs.recountDicom();
    // Changed file rows do not matter to a DICOM tab. For example, a DICOM object saved in place
    // gives a recount but no refill, while a stored file saved on an ordinary tab goes on to the
    // refill below.
    if (!refill && (!rowsChanged || (activeTab() && activeTab()->dicomSide)))
        return;

    // Read before the tab is filled again, and set back afterwards so that the user stays at the
    // same place.
    const int scrolled = grid().verticalScrollBar()->value();
    picturesChanged();
    PageControl3Change();
    grid().verticalScrollBar()->setValue(scrolled);
    // Null when the last visit was to something other than a file picture; nothing is selected
    // then.
    const auto* last = dynamic_cast<const FileImageData*>(browser.lastVisit().item.ImageData.get());
    // Looked up by number and not by the visit's id, because a picture that was new has had its
    // red thumbnail removed and is now shown from its rows.
    for (const Thumbnail& shown : grid().items())
        if (last && shown.kind == ThumbnailKind::File && shown.hasRows() && shown.LopNr == last->lopnr)
            return grid().select(shown.id);
}

// Works from the catalogue and not from the grid, so the picture need not be on the shown tab. A
// picture that the catalogue lacks is passed over without a message.
void Archive::ShowPictureInEditor(int patientNr, int lopNr, bool modal, std::optional<QPoint> position)
{
    guarded("Det gick inte att visa bilden!", [&] {
        const auto picture = PictureCatalog(parts_->context.ownConnection).picture({patientNr, lopNr});
        if (!picture)
            return;
        const Thumbnail item{.FileName = picture->path,
                             .PatientNr = patientNr,
                             .LopNr = lopNr,
                             .BildFlik = picture->tab,
                             .FileDate = formatDate(picture->date.date())};
        const EditorOutcome outcome = ShowEditor(hooks().createEditor, item, {modal, position});
        if (outcome == EditorOutcome::Saved || outcome == EditorOutcome::Deleted) {
            picturesChanged();
            // A DICOM tab does not show file pictures, so the counts are enough there.
            if (activeTab() && !activeTab()->dicomSide)
                PageControl3Change();
        }
    });
}

void Archive::dropOnTab(int index, ThumbnailId id, bool withCtrl)
{
    if (!grid().find(id) || index >= int(tabs().size()))
        return;
    const Thumbnail item = *grid().find(id);
    const ArchiveTab target = tabs()[index];
    // Storing takes all three: Ctrl, an Extern() picture and a tab that is not a grouping. Any
    // other drop just parks the thumbnail, such as a stored picture dropped with Ctrl.
    if (!withCtrl || !item.Extern() || target.kind == TabKind::Grouping)
        return parts_->tabs.park(id, index);

    if (target.dicomSide) {
        if (hooks().storeAsDicom && !parts_->context.isReadOnly())
            guarded("Det gick inte att spara bilden!", [&] { hooks().storeAsDicom(item); });
        return;
    }
    // A failed store parks the picture on the tab, so that the drop is not lost. A picture stored
    // on tab 2 while tab 0 is open changes only the counts; on the open tab the thumbnails are
    // built again. NoCategories also ends in the recount.
    const ExternalOutcome outcome =
        storeExternal(parts_->context, item, patientNr(), index, filingTabName(index));
    if (outcome == ExternalOutcome::Failed)
        parts_->tabs.park(id, index);
    else if (outcome == ExternalOutcome::Stored && index == activeTabIndex())
        PageControl3Change();
    else
        parts_->tabs.recount();
}

// Brings counts, visit pictures and host up to date, but not the thumbnails on the open tab;
// edit() and ShowPictureInEditor() call PageControl3Change() after it for that.
void Archive::picturesChanged()
{
    // The store keeps the visit slots in step with pictures that are renamed, moved or deleted.
    parts_->tabs.recount();
    parts_->visits->refresh();
    parts_->context.host.NotifyHostBesbilderUpdated(patientNr());
}

} // namespace orvand
