#pragma once
// A site with an archive on screen and one patient, not yet opened, and the user's ways to work it.

#include "archive/Archive.h"
#include "records/store/PictureStore.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"

class QMenu;
class QMimeData;

namespace orvand {

/// Writes a picture of one colour and returns its path.
QString writePlainPicture(const QString& path, const QColor& color = Qt::gray);

void clickThumbnail(ThumbnailGrid& grid, ThumbnailId id, Qt::KeyboardModifiers modifiers = {});
void doubleClickThumbnail(ThumbnailGrid& grid, ThumbnailId id);

/// Drags over the widget and lets go; false when the drop was refused.
bool dropOn(QWidget& target, const QMimeData& data, QPoint position = {5, 5},
            Qt::KeyboardModifiers modifiers = {});

class ArchiveFixture : public SiteTest {
protected:
    ArchiveFixture();

    /// Stores a picture for `patient`, or for `owner` when one is given.
    SavedPicture storePicture(int tab = 0, const QColor& color = Qt::gray, int owner = 0);
    StoredVideo storeVideo(int tab = 0);
    /// Adds a new picture file as a red thumbnail.
    Thumbnail addRed();

    /// The shown thumbnail of a stored picture or video; throws when there is none.
    Thumbnail thumbnailOf(PictureId id, ThumbnailKind kind = ThumbnailKind::File) const;
    /// The numbers of the shown thumbnails, in order.
    QList<int> shownNumbers() const;
    /// Right-clicks a thumbnail.
    QMenu& menuOf(const Thumbnail& item);
    bool dropOnTab(const Thumbnail& item, int tab, bool byLabel = false,
                   Qt::KeyboardModifiers modifiers = {});

    ScriptedPrompts prompts;
    Archive archive{context};
    ThumbnailGrid& grid = archive.grid();
    const int patient = addPatient();
};

} // namespace orvand
