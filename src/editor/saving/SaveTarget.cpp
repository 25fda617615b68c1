/*
 * Decides which source receives a DICOM object and in what transfer syntax. ChosenTransferSyntax
 * builds on storageRule, which needs the target that saveTarget has found.
 */
#include "editor/saving/SaveTarget.h"

#include "editor/document/EditorDocument.h"
#include "editor/saving/EditedObject.h"
#include "records/manager/TDicomImageManager.h"

namespace orvand {

std::vector<ImageHandler*> saveTargets(TDicomImageManager& manager)
{
    std::vector<ImageHandler*> targets = manager.sources().m_handlers();
    std::erase_if(targets, [](const ImageHandler* source) { return !source->DoStore; });
    return targets;
}

ImageHandler* saveTarget(const EditorDocument& document, TDicomImageManager& manager)
{
    if (document.properties().target)
        return document.properties().target;
    ImageHandler* standard = manager.GetDefaultDicomHandler();
    // Reached without a choice by the user. The document must hold a DICOM object, whose own
    // source is the last resort.
    return standard && standard->DoStore ? standard : document.dicom()->m_handler;
}

StorageRule storageRule(const EditorDocument& document, const ImageHandler* target)
{
    // No target gives a default-made rule instead of a null access.
    if (!target)
        return {};
    return isSavedAsGrey(document) ? target->grey : target->rgb;
}

TransferCode ChosenTransferSyntax(const EditorDocument& document, const ImageHandler* target)
{
    const TransferCode code =
        document.properties().transferSyntax.value_or(storageRule(document, target).transferSyntax);
    // A rule may name a syntax that the menu does not offer. Deflated takes its place, so the
    // result is one of the menu's choices.
    return std::ranges::count(kTransferSyntaxChoices, code, &TransferSyntaxChoice::code) > 0
               ? code
               : TransferCode::Deflated;
}

} // namespace orvand
