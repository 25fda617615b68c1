#pragma once
// One tab of a patient's archive, as a value: what it is, and the counts on its badges.

#include <QString>

namespace orvand {

enum class TabKind { Archive, Grouping, DicomModality, DicomAttribute };

struct ArchiveTab {
    TabKind kind = TabKind::Archive;
    /// What the tab is for: its name, or for a DICOM tab the image type to fetch.
    QString name;
    /// Shown in place of the name when it is not empty.
    QString caption;
    /// Filled from the image sources, not from the archive's own rows.
    bool dicomSide = false;
    int groupingId = 0;
    bool visible = true;

    /// Pictures, or a DICOM tab's image types. Below zero: thumbnails dropped on a tab that had none.
    int pictures = 0;
    int panels = 0;
    int videos = 0;

    QString title() const { return caption.isEmpty() ? name : caption; }
    bool isDicom() const { return kind == TabKind::DicomModality || kind == TabKind::DicomAttribute; }
};

} // namespace orvand
