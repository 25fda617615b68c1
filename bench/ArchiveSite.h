#pragma once
// A site with an archive on screen and three patients: one with a single picture, one with 20 and one with
// 2,000.

#include "archive/Archive.h"
#include "core/context/ModuleContext.h"
#include "platform/database/Connection.h"

#include <QTemporaryDir>

namespace orvand {

/// Grayscale8. Smooth shapes under a little noise, so that it compresses as an X-ray does.
QImage panoramicXray();

class ArchiveSite {
public:
    /// Patient numbers, which are also their numbers of pictures.
    static constexpr int kSingle = 1;
    static constexpr int kSmall = 20;
    static constexpr int kLarge = 2000;

    ArchiveSite();
    ~ArchiveSite();

    /// Returns when the first screenful is drawn.
    void open(int patient);
    /// Pages down until every thumbnail has been drawn.
    void showAll();
    QString thumbnailFile(int patient, int picture) const;
    Archive& archive() const { return *archive_; }
    QString dicomFolder() const { return folder_.filePath("DICOM/"); }

private:
    void addPatient(int pictures);
    void drawScreenful();

    QTemporaryDir folder_;
    Connection hostDb_;
    Connection ownDb_;
    ModuleContext context_;
    std::unique_ptr<Archive> archive_;
};

} // namespace orvand
