/*
 * Stores pictures and videos for a test's patient, and works the archive on screen with mouse,
 * drag and menu events sent straight to its widgets. Click positions come from the grid's cells
 * and the tab bar's rectangles, which is why the constructor sizes and shows the panel first.
 * Source files are written to the scratch folder under fixed names and then handed to the store or
 * the archive.
 */
#include "support/archive/ArchiveFixture.h"

#include "archive/grid/ThumbnailDrag.h"
#include "archive/tabs/ArchiveTabBar.h"
#include "archive/tabs/StoredThumbnails.h"
#include "imaging/codecs/PictureFiles.h"
#include "platform/files/Files.h"

#include <QMenu>
#include <QTest>

namespace orvand {

QString writePlainPicture(const QString& path, const QColor& color)
{
    QImage picture(340, 260, QImage::Format_RGB32);
    picture.fill(color);
    SaveGraphicFile(picture, path);
    return path;
}

void clickThumbnail(ThumbnailGrid& grid, ThumbnailId id, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.cellOf(id).center());
}

// The cell is looked up again for the double click, after the single click has been handled.
void doubleClickThumbnail(ThumbnailGrid& grid, ThumbnailId id)
{
    clickThumbnail(grid, id);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.cellOf(id).center());
}

bool dropOn(QWidget& target, const QMimeData& data, QPoint position, Qt::KeyboardModifiers modifiers)
{
    QDragEnterEvent enter(position, Qt::MoveAction, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(&target, &enter);
    // A target that does not take the drag as it enters gets no drop, as with a real drag.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(position, Qt::MoveAction, &data, Qt::LeftButton, modifiers);
    // Qt creates a drop event as ignored. Accepting it in advance makes the result false only
    // where the target itself ignores the drop.
    drop.accept();
    QCoreApplication::sendEvent(&target, &drop);
    // Runs what the target queued while handling the drop, so that the caller sees the outcome.
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

ArchiveFixture::ArchiveFixture()
{
    archive.panel()->resize(1000, 600);
    archive.panel()->show();
}

// An `owner` of 0 means the fixture's patient. Each call overwrites the same source.png, so only
// the colour tells the contents of two pictures apart.
SavedPicture ArchiveFixture::storePicture(int tab, const QColor& color, int owner)
{
    return PictureStore(context).SparaBildDirektTillPatient(
        {.patient = owner ? owner : patient,
         .source = writePlainPicture(scratchFolder() + "/source.png", color),
         .filing = {.categories = {1, 2}, .tab = tab, .date = QDate(2024, 5, 17).startOfDay()}});
}

StoredVideo ArchiveFixture::storeVideo(int tab)
{
    const QString source = scratchFolder() + "/clip.avi";
    replaceFile(source, "moving pictures");
    return PictureStore(context).addVideo({.patient = patient, .source = source, .filing = {.tab = tab}});
}

Thumbnail ArchiveFixture::addRed()
{
    // The caller gets a copy, in which later changes in the grid do not show.
    return *grid.find(archive.addThumbnail({.marker = Marker::New,
                                            .FileName = writePlainPicture(scratchFolder() + "/new.png"),
                                            .PatientNr = archive.patientNr(),
                                            .BildFlik = archive.activeTabIndex()}));
}

Thumbnail ArchiveFixture::thumbnailOf(PictureId id, ThumbnailKind kind) const
{
    return grid
        .itemsWhere([&](const Thumbnail& item) { return item.kind == kind && pictureIdOf(item) == id; })
        .at(0);
}

QList<int> ArchiveFixture::shownNumbers() const
{
    QList<int> numbers;
    std::ranges::transform(grid.items(), std::back_inserter(numbers), &Thumbnail::LopNr);
    return numbers;
}

// The menu stays a child of the panel after closing. Its name is cleared so that the next call
// cannot find it in place of the newly opened one.
QMenu& ArchiveFixture::menuOf(const Thumbnail& item)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, grid.cellOf(item.id).center(), {});
    QCoreApplication::sendEvent(grid.viewport(), &event);
    QMenu* menu = archive.panel()->findChildren<QMenu*>("archiveMenu").value(0);
    if (!menu)
        throw std::runtime_error("no menu was opened");
    // Closed as it would be before a command runs, but kept for the test to look at.
    menu->setObjectName({});
    // Must come before close(), or a menu that deletes itself on closing would leave the caller
    // with a dead reference.
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    menu->close();
    return *menu;
}

bool ArchiveFixture::dropOnTab(const Thumbnail& item, int tab, bool byLabel, Qt::KeyboardModifiers modifiers)
{
    auto& bar = static_cast<ArchiveTabBar&>(*archive.PageControl3());
    return dropOn(bar, ThumbnailDrag(item, byLabel), bar.tabRect(tab).center(), modifiers);
}

} // namespace orvand
