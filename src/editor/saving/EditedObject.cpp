/*
 * Builds the object to be written by cloning the open one and putting the edits into the clone.
 * Attributes go in first, then the annotations, and last the pixels if they have to be rewritten.
 * Since the document is only read, giving up at any step costs nothing but the clone. The grey
 * conversion is decided in one place, because the pixel format, the inversion and the need to
 * rewrite all depend on it.
 */
#include "editor/saving/EditedObject.h"

#include "annotations/storage/AnnotationTrailer.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "editor/document/EditorDocument.h"
#include "imaging/pixels/PixelBytes.h"
#include "imaging/pixels/PointOperations.h"

namespace orvand {

namespace {

constexpr DicomTag kVoiLutFunction{0x0028, 0x1056};
constexpr DicomTag kPresentationLutShape{0x2050, 0x0020};

// A locked document is not converted, even with the setting on.
bool convertsToGrey(const EditorDocument& document)
{
    return document.ConvertToGrayScale() && !document.isLocked();
}

void UpdateImageProperties(DicomDataSet& object, const EditorDocument& document)
{
    // Defaults fill only attributes without a value. The user's edits are written after them and
    // win where both concern the same tag.
    for (const StandardAttribute& attribute : document.properties().standardAttributes)
        if (!attribute.defaultValue.isEmpty() && !object.HasValue(attribute.tag))
            object.SetText(attribute.tag, attribute.defaultValue);
    for (const auto& [tag, value] : document.attributeEdits())
        object.SetText(tag, value);
}

/// False when the attribute is taken by a document, which the annotations must not replace.
bool putAnnotations(DicomDataSet& object, const AnnotationList& annotations)
{
    // With nothing drawn there is nothing to lose, so a foreign document in the attribute is then
    // no failure.
    if (!isReplaceableByTrailer(object.GetBytes(tags::EncapsulatedDocument)))
        return annotations.isEmpty();
    if (annotations.isEmpty()) {
        // Annotations saved earlier must go as well, or drawings the user has deleted would come
        // back.
        object.remove(tags::EncapsulatedDocument);
        return true;
    }
    QByteArray trailer;
    SaveObjectsToStream(trailer, annotations);
    object.SetBytes(tags::EncapsulatedDocument, trailer);
    return true;
}

bool goOnWithoutAnnotations()
{
    ShowMessageText(TranslateText("Det gick inte att spara det som ritats på bilden!") + "\r\r" +
                    TranslateText("DICOM-objektet innehåller ett dokument som inte får skrivas över."));
    return AskYesNo("Spara bilden i alla fall?") == Answer::Yes;
}

/// Every frame as it is shown, in 8 bits. The window and the rescale are in the pixels from then on.
void UpdateDicomPixelAttributes(DicomDataSet& object, const EditorDocument& document,
                                const SaveContent& content)
{
    // MONOCHROME1 shows low values as bright. Its frames are therefore written inverted under the
    // same label and look as they did on screen: a white pixel, 255, is stored as 0. A picture
    // converted to grey here is not inverted.
    const bool grey = isSavedAsGrey(document);
    const bool inverted =
        !convertsToGrey(document) && object.GetText(tags::PhotometricInterpretation) == "MONOCHROME1";
    // Read before setPixels() describes the new pixels; the frame count and the MONOCHROME1 label
    // are put back after it.
    const bool countsFrames = object.IsPresent(tags::NumberOfFrames);

    QByteArray bytes;
    QImage frame;
    for (int index = 0; index < document.frameCount(); ++index) {
        frame = document.frame(index);
        // All frames share one set of dimensions in the object, so a frame of another size cannot
        // be stored. The check is made on the uncropped frame, and the same crop then keeps the
        // sizes equal.
        if (frame.size() != document.size())
            throw Error(TranslateText("Alla lager måste ha samma storlek!"));
        if (content.crop)
            frame = frame.copy(*content.crop);
        if (convertsToGrey(document))
            frame = GrayscaleByLightness(frame);
        bytes += grey ? BitmapToGrayByteArray(frame, inverted) : BitmapToByteArray(frame);
    }

    // Here frame is the last one of the loop, cropped and converted, and stands for the format of
    // them all.
    object.setPixels(frame, grey);
    object.SetBytes(tags::PixelData, bytes);
    // This tag says how a window is to be applied, and the window is already in the pixels.
    object.remove(kVoiLutFunction);
    // An object that had no frame count does not get one.
    if (countsFrames)
        object.SetText(tags::NumberOfFrames, QString::number(document.frameCount()));
    if (inverted)
        object.SetText(tags::PhotometricInterpretation, "MONOCHROME1");
    // The standard pairs MONOCHROME1 with the shape INVERSE, so a shape that is present must
    // agree.
    if (inverted && object.IsPresent(kPresentationLutShape))
        object.SetText(kPresentationLutShape, "INVERSE");
}

} // namespace

bool isSavedAsGrey(const EditorDocument& document)
{
    return convertsToGrey(document) ||
           document.attribute(tags::PhotometricInterpretation).startsWith("MONOCHROME");
}

// The order of the && terms matters: the user is asked only when annotations were to be written
// and could not be. Without writeAnnotations, the attribute stays as it was in the open object.
DicomDataSetPtr editedObject(const EditorDocument& document, const SaveContent& content)
{
    const DicomDataSetPtr object = document.object()->clone();
    UpdateImageProperties(*object, document);
    if (content.writeAnnotations && !putAnnotations(*object, content.annotations) &&
        !goOnWithoutAnnotations())
        return nullptr;

    // Untouched pixels stay as they are, with the window still to be chosen.
    const bool rewrite = object->HasValue(tags::Rows) && (content.pixelsChanged || convertsToGrey(document));
    const auto writePixels = [&] { UpdateDicomPixelAttributes(*object, document, content); };
    // An error while writing the pixels, such as frames of unequal size, is shown and ends the
    // build, so a half-updated object is never returned.
    if (rewrite && !guarded("Det gick inte att uppdatera bildinformationen!", writePixels, ShowMessageText))
        return nullptr;
    return object;
}

} // namespace orvand
