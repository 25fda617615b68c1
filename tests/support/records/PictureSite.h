// A test site with a patient, and short ways to make picture files and store them.
#pragma once

#include "records/store/PictureStore.h"
#include "support/core/TestSite.h"

#include <QColor>

namespace orvand {

QImage plainPicture(const QColor& colour, QSize size = {40, 30});

/// The folder's files, hidden ones included, in order.
QStringList filesIn(const QString& folder);

class PictureSite : public SiteTest {
public:
    /// Writes a picture of the name's type into `inbox`.
    QString pictureFile(const QString& name, const QColor& colour = Qt::gray, QSize size = {40, 30});
    /// Stores a new PNG for the patient under category 1.
    SavedPicture storePicture(const QColor& colour = Qt::gray, bool xray = false);
    StoredPicture stored(PictureId id) { return store.catalog().picture(id).value(); }

    const QString inbox = scratchFolder() + '/';
    const int patient = addPatient("Karin", "Åberg", {}, {{"PATIENTNR", 4711}});
    PictureStore store{context};
};

} // namespace orvand
