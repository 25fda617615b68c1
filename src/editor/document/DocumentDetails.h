#pragma once
// What is kept about a picture besides its pixels, as values, and how it is read for each kind of record.

#include "annotations/calibration/Calibration.h"
#include "annotations/model/AnnotationList.h"
#include "imaging/codecs/PictureFormats.h"
#include "platform/dicom/DicomTag.h"
#include "platform/dicom/TransferCode.h"
#include "records/store/StoredPicture.h"

namespace orvand {

class Connection;
class EditorDocument;
class ImageHandler;

/// An attribute that the site wants shown for objects of this modality.
struct StandardAttribute {
    DicomTag tag{};
    bool editable = true;
    /// What a save writes while the object has no value of its own.
    QString defaultValue{};
    std::optional<int> pickList{};
};

/// What the attribute panel shows and a save writes.
struct DocumentProperties {
    /// False after a failure to read them, when a save would replace stored values by blanks.
    bool complete = false;
    /// Some of the stored annotations could not be read.
    bool annotationsDamaged = false;

    // Picture files
    /// The archive has rows for the picture.
    bool stored = false;
    /// What the stored values were read from; a save writes only what differs from it.
    std::optional<PictureVersion> version{};
    QList<int> categories{};
    QString note{};
    QDateTime date{};
    int tab = 0;
    /// As the list of tabs showed it, so that a tab that another workstation renumbered meanwhile is
    /// refused rather than taken by its number.
    QString tabName{};
    std::optional<int> directory{};
    /// One of kFileTypes.
    QString fileType = "PNG";
    Exposure exposure{};
    /// The stored signature.
    std::optional<Signature> signature{};
    /// The user has signed the picture, and the next save stores that.
    bool bildensignerades = false;

    // DICOM objects, whose categories and calibration are attributes
    QList<StandardAttribute> standardAttributes{};
    /// The user's choices, if any; see SaveTarget.h.
    ImageHandler* target = nullptr;
    std::optional<TransferCode> transferSyntax{};
};

struct DocumentDetails {
    DocumentProperties properties{};
    AnnotationList annotations{};
    std::optional<Calibration> calibration{};
};

inline const QStringList kFileTypes = editorPictureTypes();
/// One of kFileTypes by the file's extension; empty for any other.
QString fileTypeOf(const QString& path);

struct ArchiveTabChoice {
    int number = 0;
    QString caption{};
};

/// Throws DatabaseError.
QList<ArchiveTabChoice> loadArchiveTabs(Connection& db);

/// The date that new pictures get while "Lås datum" is on. It outlives the editor.
std::optional<QDate>& lockedDate();

/// By the attributes or the exposure, as the kind of record has it.
std::optional<Calibration> calibrationOf(const EditorDocument& document, const Exposure& exposure);

/// What is read before the pixels: the stored picture's version, so that a file that another
/// workstation replaces in between counts as changed at the save, and not as the one shown.
struct VersionAhead {
    bool read = false; ///< False where there was nothing to read, or it failed.
    std::optional<PictureVersion> version{};
};
VersionAhead readVersionAhead(const EditorDocument& document);

/// For a document whose record and pixels are in place. Reports its own failures and gives what could
/// be read.
DocumentDetails loadDetails(const EditorDocument& document, VersionAhead ahead = {});

} // namespace orvand
