/*
 * Lets the user choose an image type and carries out the choice: first the changes to the picture,
 * then the attributes, last the values from numbering_. ChooseImageType is reached from the menu
 * command and, after a load, from chooseIfMissing when the object has no class. Cancelling the
 * dialog changes nothing.
 */
#include "editor/commands/ImageTypeCommand.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "editor/document/EditorDocument.h"
#include "editor/properties/TfrmChooseSOPClass.h"
#include "editor/window/EditorFrame.h"
#include "imaging/pixels/ImageOperations.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace orvand {

ImageTypeCommand::ImageTypeCommand(EditorFrame& frame, DicomNumbering numbering)
    : frame_(frame), document_(frame.document()), numbering_(std::move(numbering))
{
    QAction* action = frame.addCommand(EditorPlace::ImageType, "imageType", "Bildtyp (SOPClass)...",
                                       [this] { ChooseImageType(); });
    connect(&document_, &EditorDocument::loaded, this,
            [this, action] { action->setEnabled(document_.dicom()); });
    // Queued, so that the user sees the picture whose type is asked for.
    connect(&document_, &EditorDocument::loaded, this, &ImageTypeCommand::chooseIfMissing,
            Qt::QueuedConnection);
}

void ImageTypeCommand::chooseIfMissing()
{
    // A class of nothing but spaces counts as missing.
    if (!frame_.dialog().isVisible() || !document_.dicom() || document_.isPlaceholder() ||
        !document_.attribute(tags::SOPClassUID).trimmed().isEmpty())
        return;
    // One question at a time: a workstation's first editor also asks about its tool windows.
    const QWidget* modal = QApplication::activeModalWidget();
    // The editor's own dialog may be modal without being in the way. Each new try tests all the
    // conditions again, so nothing is asked if the editor has been hidden or the class set
    // meanwhile.
    if (modal && modal != &frame_.dialog())
        return QTimer::singleShot(std::chrono::milliseconds(100), this, &ImageTypeCommand::chooseIfMissing);
    guarded("Följande fel uppstod:", [this] { ChooseImageType(); });
}

void ImageTypeCommand::ChooseImageType()
{
    const std::optional<ImageTypeChoice> choice = TfrmChooseSOPClass::choose(
        document_.context(), document_.attribute(tags::SOPClassUID), &frame_.dialog());
    if (!choice)
        return;
    // Guarded separately, so that an error in changing the picture does not keep the choice from
    // being written below.
    if (choice->operations > 1 && document_.pixelsEditable())
        guarded(
            "Det gick inte att utföra den automatiska bildmanipuleringen!",
            [&] { manipulate(choice->operations); }, ShowMessageText);
    describe(*choice);
    // The numbering is optional. It comes after describe, so its value stands if both set the same
    // tag.
    if (numbering_)
        for (const auto& [tag, value] : numbering_(document_.attribute(tags::PatientID), choice->modality))
            document_.setAttribute(tag, value);
}

void ImageTypeCommand::manipulate(int operations)
{
    if (operations & kGreyImageOperation)
        document_.setConvertToGrayScale();
    // The movement is worked out from the size before the change, as the arguments are evaluated
    // before setPicture runs.
    document_.setPicture(ApplyImageOperations(document_.picture(), operations, &frame_.dialog()),
                         movementOfImageOperations(document_.size(), operations));
}

void ImageTypeCommand::describe(const ImageTypeChoice& choice)
{
    // Each category ends with a carriage return: "A" and "B" give "A\rB\r", and no categories give
    // a single "\r".
    std::map<DicomTag, QString> values{{tags::SOPClassUID, choice.sopClassUid},
                                       {tags::Modality, choice.modality},
                                       {tags::ImageComments, choice.categories.join('\r') + '\r'}};
    // An empty description leaves the one the document already has.
    if (!choice.studyDescription.isEmpty())
        values[tags::StudyDescription] = choice.studyDescription;

    // Null when the original is not DICOM data; then only the document gets the values.
    auto* original = dynamic_cast<DicomImageData*>(document_.item().OrgImageData.get());
    for (const auto& [tag, value] : values) {
        document_.setAttribute(tag, value);
        if (original)
            original->SetDcmValue(tag, value);
    }
}

} // namespace orvand
