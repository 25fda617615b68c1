// The one way in for new pictures, whatever their source. A file becomes a red thumbnail, is stored at
// once by a running series, or becomes a DICOM object, and only ever for the patient it was taken for.
#pragma once

#include "acquisition/intake/IntakeRoutes.h"

#include <QImage>
#include <QObject>

namespace orvand {

class Archive;

/// Writes a 24-bit picture under a name that no file has: "clipbrd.bmp", "clipbrd2.bmp" and so on.
/// The folder is the private temporary one unless another is given. Throws on failure.
QString saveUnderFreeName(const QImage& picture, const QString& fileName, const QString& folder = {});

class Intake : public QObject {
public:
    explicit Intake(Archive& archive);

    Archive& archive() const { return archive_; }
    SeriesRoute& series() { return series_; }
    DicomRoute& dicom() { return dicom_; }

    /// The open patient; 0, which the user is told, when there is none.
    int patientForCapture() const;

    /// Reports its own failures and never deletes a file that it has not stored. A file whose patient is
    /// not open waits until she is. Gives the thumbnail that shows the file, if one does.
    std::optional<ThumbnailId> createThumbNail2(const IntakeFile& file);
    /// Does nothing when a thumbnail of the active tab shows the file already.
    std::optional<ThumbnailId> addUnlessShown(const IntakeFile& file);

    /// Files that wait for their patient are gone when the program ends; the user is asked when there are
    /// any.
    bool mayAbandonWaitingFiles() const;

    /// Asks anew whether pictures shall be DICOM objects; an answer "for all" holds until then.
    void forgetPictureType() { answer_ = {}; }

    /// "Lägg till valfri fil..."
    void addAnyFiles();

private:
    std::optional<ThumbnailId> route(const IntakeFile& file);
    bool wantsDicom(const IntakeFile& file);
    std::optional<ThumbnailId> storeForSeries(const IntakeFile& file, const SeriesStep& step);
    ThumbnailId addRedThumbnail(const IntakeFile& file);
    void addWaitingFiles();

    Archive& archive_;
    SeriesRoute series_;
    DicomRoute dicom_;
    PictureTypeAnswer answer_;
    QList<IntakeFile> waiting_;
};

} // namespace orvand
