/*
 * Works out what a save writes as a value apart from the document. selected starts from whole and
 * adds the crop, which frame later applies to the pixels, while the annotations are moved at once.
 */
#include "editor/saving/SaveContent.h"

#include "annotations/kinds/TKCImage32ObjOnImg.h"
#include "editor/document/EditorDocument.h"

namespace orvand {

SaveContent SaveContent::whole(const EditorDocument& document)
{
    return {.pixelsChanged = document.pixelsEdited(),
            .annotations = document.layer().objects(),
            .writeAnnotations = !document.properties().annotationsDamaged || document.annotationsEdited()};
}

std::optional<SaveContent> SaveContent::selected(const EditorDocument& document)
{
    SaveContent content = whole(document);
    // A locked document is saved whole, even with a selection.
    if (!document.selection() || document.isLocked())
        return content;
    // The cropped image serves as a test here and is thrown away; frame does the cutting.
    if (document.CropToSelection(document.picture()).isNull())
        return std::nullopt;
    content.crop = document.selection();
    content.pixelsChanged = true;
    // With a crop that starts at (40, 30), a point at (100, 80) moves to (60, 50).
    content.annotations.translate(-content.crop->topLeft());
    return content;
}

QImage SaveContent::frame(const EditorDocument& document, int index) const
{
    // The same rectangle applies whichever frame is asked for.
    return crop ? document.frame(index).copy(*crop) : document.frame(index);
}

QList<TaggedItems> SaveContent::noticeObjects() const
{
    QList<TaggedItems> objects;
    for (int i = 0; i < annotations.size(); ++i) {
        const TKCBaseObjOnImg& object = annotations.at(i);
        TaggedItems items{{"Nam", object.Caption}, {"Obj", QString::number(int(object.type()))}};
        // Stamps add their position and texts; other kinds give just a caption and a type.
        if (const auto* stamp = dynamic_cast<const TKCImage32ObjOnImg*>(&object))
            items += TaggedItems{{"Lef", QString::number(stamp->bounds100.left())},
                                 {"Top", QString::number(stamp->bounds100.top())},
                                 {"Use", stamp->UserText},
                                 {"Fix", stamp->FixedText}};
        objects.append(items);
    }
    return objects;
}

} // namespace orvand
