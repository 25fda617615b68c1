#pragma once
// What is kept about a picture besides its pixels, as values, and how it is read for each kind of record.

#include "annotations/calibration/Calibration.h"
#include "annotations/model/AnnotationList.h"
#include "records/store/StoredPicture.h"

namespace orvand {

struct EditorItem;
struct ModuleContext;
class DicomDataSet;

/// What the attribute panel shows and a save writes.
struct DocumentProperties {
    Exposure exposure{};
    /// The stored signature.
    std::optional<Signature> signature{};
    /// The user has signed the picture, and the next save stores that.
    bool bildensignerades = false;
};

struct DocumentDetails {
    DocumentProperties properties{};
    AnnotationList annotations{};
    std::optional<Calibration> calibration{};
};

/// `object` is as much of the DICOM object as could be had, and null for other records. Reports its own
/// failures and gives what could be read.
DocumentDetails loadDetails(ModuleContext& context, const EditorItem& item, const DicomDataSet* object);

} // namespace orvand
