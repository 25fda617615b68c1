#pragma once
// One item of a thumbnail grid, as a value. Pictures, documents, videos and DICOM objects, in the archive,
// the reports and the import window, are variants of it.

#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>

#include <memory>

namespace orvand {

class UlvImageData;

/// Given by the grid and never reused in the process, so a stale one simply finds nothing.
using ThumbnailId = quint64;

enum class ThumbnailKind {
    File,   ///< a picture or any other document: name above, date below
    Video,  ///< as File, with a play sign
    Dicom,  ///< an image record: a label in its source's colour above, `Patientinfo` below
    Report, ///< as File, with `Text2` above the date
    Import, ///< name above, a check box captioned `Text` below
};

enum class Marker {
    None,
    New,       ///< red: neither categorised nor stored
    NewVideo,  ///< pink: a video that is not stored
    Analysed,  ///< lime
    Prognosis, ///< yellow
};

struct Thumbnail {
    ThumbnailId id = 0;
    ThumbnailKind kind = ThumbnailKind::File;
    Marker marker = Marker::None;

    QString FileName;
    /// Empty means the side file beside `FileName`, which is looked for off the interface thread.
    QString ThumbFileName;
    /// Writes the side file when there is none.
    bool skapaThumbnail = false;
    /// Drawn when the kind is Dicom. For a file it is optional: the editor gets it in place of a new record.
    std::shared_ptr<UlvImageData> ImageData;
    /// An icon that the creator already has; nothing is decoded then.
    QImage icon;

    int PatientNr = 0;
    int LopNr = 0;
    int BildFlik = 0;
    QString FileDate;
    QString Anteckning;
    QString UserName;
    bool RTGBild = false;
    bool RaderaOriginalBild = false;

    /// The top label; empty means the file's name and `UserName`.
    QString caption;
    QColor captionColor;
    QString captionHint;
    QString hint;
    QString Text2;
    QString Patientinfo;
    QString Text;
    bool Checked = false;
    bool selected = false;

    /// For a DICOM object made from a file.
    QString LoadedFilename;
    bool DeleteLoadedFileWhenSaved = false;
    std::shared_ptr<UlvImageData> OrgImageData;

    bool isRed() const { return marker == Marker::New; }
    bool isStored() const { return marker != Marker::New && marker != Marker::NewVideo; }
    /// A picture or video that the archive has under `PatientNr` and `LopNr`.
    bool hasRows() const { return isStored() && LopNr > 0; }
    /// A file that the image editor can open.
    bool isPictureFile() const;
    /// Its record came from outside the archive, with categories and annotations of its own.
    bool Extern() const;
    QString topLabel() const;
    /// `FileDate`, or today when that is no date.
    QDate date() const;
    /// Empty unless the kind is Dicom.
    QString sopInstanceUid() const;
};

/// A DICOM thumbnail, labelled with the record's date and coloured by its source.
/// `dateKeyword` names the attribute to prefer, such as "AcquisitionDate".
Thumbnail dicomThumbnail(std::shared_ptr<UlvImageData> record, const QString& dateKeyword);

/// A size as it is shown in hints: "1,25 MB".
QString megabytesText(qint64 bytes);

} // namespace orvand
