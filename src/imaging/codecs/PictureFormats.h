#pragma once
// The one list of picture formats: each format is an entry that says what it is used for, and every
// list of extensions (the import filter and folder listing, intake, the archive's test for picture
// files, the editor's types, the fuzzer's seeds) is drawn from it. A new format is an entry and a codec.

#include "imaging/codecs/PictureFiles.h"

#include <QFlags>

#include <vector>

namespace orvand {

enum class PictureUse {
    /// The archive shows, compares and takes in such a file as a picture, and the import window lists
    /// it in a folder. DICOM files are among them.
    Archive = 0x1,
    /// Offered by the import window's filter, and kept by the picture store as a picture's own file.
    Stored = 0x2,
    /// Intake makes a DICOM object of such a picture, instead of reading the file as one.
    IntoDicom = 0x4,
    /// A DICOM file, which the DICOM library reads and no codec here.
    Dicom = 0x8,
    /// A scan of a DICOM folder passes over such a file without opening it.
    NotDicom = 0x10,
    /// A thumbnail file stands for a picture of this kind beside it, and a text that holds the
    /// extension names a file.
    BesideThumbnail = 0x20,
    /// The picture search looks for it beside the thumbnail file that an old row names.
    BesideOldThumbnail = 0x40,
    /// A type that a grouping's panel may give its pictures.
    PanelType = 0x80,
    /// The fuzzer mutates files that the format's own writer makes.
    FuzzSeed = 0x100,
};
Q_DECLARE_FLAGS(PictureUses, PictureUse)
Q_DECLARE_OPERATORS_FOR_FLAGS(PictureUses)

/// Whether thumbnail mode shrinks what the reader gives, or the reader reduces by itself.
enum class InThumbnailMode { AsRead, Shrunk };

struct PictureRequest {
    const QByteArray& bytes;
    bool thumbnail;
    PCDResolution resolution;
};

struct PictureFormat {
    /// Lower case, without the dot.
    QString extension;
    PictureUses uses{};
    /// The name among the editor's types, the same for each spelling of a format ("JPG" for "jpeg").
    QString type{};
    /// From 1, its place among the editor's types ("Bildtyp"), whose order users know; 0 for none.
    int editorPlace = 0;
    InThumbnailMode thumbnail = InThumbnailMode::AsRead;
    /// None for a format that this program cannot decode, such as DICOM.
    QImage (*read)(const PictureRequest&) = nullptr;
    QByteArray (*write)(const QImage&, int quality) = nullptr;
};

/// The program's own entries, defined beside their codecs.
std::vector<PictureFormat> builtInPictureFormats();

/// Every entry, in the order in which a picture is looked for beside a thumbnail file.
const std::vector<PictureFormat>& pictureFormats();

/// For a format that only a test knows. Call it before pictures are read on other threads, and
/// remove the entry again so that the next test in the process sees the program's own list.
void addPictureFormat(const PictureFormat& format);
void removePictureFormat(const QString& extension);

/// By a file name or an extension, with or without its dot, in any case; null for an unknown one.
const PictureFormat* pictureFormatOf(const QString& format);

/// True when the file name's extension is that of a format with `use`.
bool hasPictureUse(const QString& fileName, PictureUse use);

/// The lower-case extensions of the formats with `use`, without the dot, in the entries' order.
QStringList pictureExtensions(PictureUse use);

/// The editor's picture types, in their order.
QStringList editorPictureTypes();

} // namespace orvand
