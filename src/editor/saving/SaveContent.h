#pragma once
// What one save writes of the pixels and the annotations. It is worked out beside the document, so a
// save that fails has cropped nothing.

#include "annotations/model/AnnotationList.h"
#include "core/context/SiblingPrograms.h"

namespace orvand {

class EditorDocument;

enum class SaveMode { Replace, AsNew };

struct SaveContent {
    /// Everything, whatever is selected.
    static SaveContent whole(const EditorDocument& document);
    /// The selection, where it applies. Nothing, after a message, when it reaches outside the picture.
    static std::optional<SaveContent> selected(const EditorDocument& document);

    QImage frame(const EditorDocument& document, int index) const;
    /// The annotations as a controlling program is told of them.
    QList<TaggedItems> noticeObjects() const;

    std::optional<QRect> crop{};
    bool pixelsChanged = false;
    /// In the pixels of the saved picture.
    AnnotationList annotations{};
    /// False while the stored ones could not all be read and the user has not drawn others.
    bool writeAnnotations = true;
};

} // namespace orvand
