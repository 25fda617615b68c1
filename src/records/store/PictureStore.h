// Every change to a patient's stored pictures and videos. Each call checks the user's rights, and
// is committed when it returns or has changed nothing when it throws (see StoreError.h). Even if the
// process is killed, no row is left pointing to a missing or partial file.
#pragma once

#include "records/store/PictureCatalog.h"
#include "records/store/StoreError.h"
#include "records/store/StoreRequests.h"

namespace orvand {

struct ModuleContext;

/// Holds no state, so make one where it is needed. It works in short transactions on the module's
/// own connection and writes the audit log. It asks no questions.
class PictureStore {
public:
    explicit PictureStore(ModuleContext& context) : context_(context) {}

    PictureCatalog catalog() const;

    /// Stores a file under the patient's next free number.
    SavedPicture SparaBildDirektTillPatient(const NewPicture& picture);
    /// Re-files a picture, and replaces its pixels when asked to. A signed picture may be re-filed,
    /// but not converted, edited or given extra rows.
    SavedPicture change(const PictureChange& change);
    /// Replaces the picture by its kept original, which may be of another type.
    SavedPicture restoreOriginal(PictureId id);
    /// Brings a missing file back from its kept original and returns the path to show; nothing when
    /// there is no original. A read-only user gets a temporary copy.
    std::optional<QString> recoverMissingFile(PictureId id);

    /// `shown` as for Filing::tabName.
    void moveToTab(const QList<PictureId>& pictures, int tab, const QString& shown = {});
    /// For system users. Side files and annotations follow the picture; the former patient's
    /// default picture and visit slots let go of it.
    PictureId moveToPatient(PictureId id, int patient);

    /// Throws what remove or removeVideo would, so that a refusal can come before any question.
    void requireDeleteRight() const;
    /// Also gives the signature, if any, which the user should be warned of.
    std::optional<Signature> requireRemovable(PictureId id) const;
    void remove(PictureId id);

    /// The number of pictures that were not signed before. The caller has asked for the code.
    int SignImages(const QList<PictureId>& pictures);

    void setDefaultPicture(PictureId id);
    void setDefaultDicomPicture(int patient, const QString& sopInstanceUid);
    /// `slot` is 1 to 3; `picture` is a path, a SOP instance UID, or empty to clear the slot.
    void setVisitPicture(int patient, int registration, int slot, const QString& picture);

    /// The categories of these names; those that do not exist yet are created.
    QList<int> categoryNumbers(const QStringList& names);

    StoredVideo addVideo(const NewVideo& video);
    /// The file stays where it is, whatever directory the filing names. With `loaded`, what the video was
    /// read as, only what differs from it is written, and nothing when another workstation has changed the
    /// same since.
    void changeVideo(PictureId id, Filing filing, QString device,
                     const std::optional<StoredVideo>& loaded = {});
    /// False when the thumbnail could not be written.
    bool setVideoThumbnail(PictureId id, const QImage& frame);
    void moveVideosToTab(const QList<PictureId>& videos, int tab, const QString& shown = {});
    void removeVideo(PictureId id);

    /// Deletes a new file and its companion, unless the archive refers to the file. False when the
    /// file is still there.
    bool discardNewFile(const QString& path);

private:
    void requireWriteRight() const;
    bool eraseFile(const QString& path, bool withCompanion);
    void announce(const QString& auditAction, const SavedPicture& saved, const PictureContent& content);

    ModuleContext& context_;
};

} // namespace orvand
