#pragma once
// What the editor is given to open: a record, and what its thumbnail knows about it.

#include <memory>

namespace orvand {

class UlvImageData;

struct EditorItem {
    std::shared_ptr<UlvImageData> record{};
    /// Red in the archive: not stored yet, and so worth saving even when nothing was changed.
    bool isNew = false;
    /// The file that a new picture came from goes once the picture is stored.
    bool eraseSource = false;
    /// The untouched twin of a new DICOM object, to be stored beside it.
    std::shared_ptr<UlvImageData> OrgImageData{};
};

} // namespace orvand
