/*
 * Keeps the state of one opened picture in open_ and answers the views from it. load(), reload()
 * and loadInPlace() each build a fresh Open for open(), which reads the pixels, builds the source,
 * loads the details and then tells the views. Edited pixels go before plain ones, and those before
 * the decoded frames. The source is a snapshot, so a change of frame, pixels or window calls
 * makeSource() first and signals afterwards.
 */
#include "editor/document/EditorDocument.h"

#include "core/context/ModuleContext.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "editor/document/WindowedSource.h"
#include "editor/view/BitmapSource.h"
#include "imaging/pixels/PixelTypes.h"
#include "records/images/PictureExternFileImageData.h"
#include "records/images/Placeholders.h"

namespace orvand {

EditorDocument::EditorDocument(ModuleContext& context) : context_(context)
{
    // Rights cut on another workstation: the commands offer only what the user may still do.
    connect(&context.userNotices, &UserNotices::rightsCut, this, &EditorDocument::stateChanged,
            Qt::QueuedConnection);
    connect(&layer_, &AnnotationLayer::changed, this, [this] {
        open_.annotationsEdited = true;
        markPropertiesModified();
    });
}

EditorDocument::~EditorDocument()
{
    releaseRecord();
}

void EditorDocument::load(EditorItem item)
{
    // Must come before open(), since dicom() finds the old record through open_. Opening the same
    // record again keeps its pixels.
    if (item.record != open_.item.record)
        releaseRecord();
    open({.item = std::move(item)});
}

void EditorDocument::reload()
{
    // Item and flags are copied before open() overwrites open_. What is not named here starts from
    // its default, so a restored object, the selection and the shown frame go too.
    open({.item = item(), .pictureModified = pictureModified(), .propertiesModified = propertiesModified()});
}

void EditorDocument::loadInPlace(DicomDataSetPtr original)
{
    open({.item = item(), .restored = std::move(original), .pictureModified = true});
}

/// The record lives on in its thumbnail, which has no use for megabytes of pixels.
void EditorDocument::releaseRecord()
{
    if (dicom())
        dicom()->releasePixels();
}

void EditorDocument::open(Open fresh)
{
    open_ = std::move(fresh);
    open_.voiMode = currentVoiMode();
    // Before the pixels, as the annotations come after it: a file replaced in between counts as changed.
    VersionAhead version = readVersionAhead(*this);
    const auto read = [this] {
        readPixels();
        makeSource();
    };
    if (!guarded("Det gick inte att ladda bilden!", read, ShowMessageText)) {
        open_.plain = textPlaceholder(TranslateText("Bilden kunde inte visas!"), kFullPlaceholderSize);
        // The count may already be the object's: if frame 0 of 20 fails to decode, 20 would
        // otherwise stay beside a single placeholder.
        open_.frameCount = 1;
        makeSource();
    }
    // Asked of the image, because readDicomPixels() can put in a placeholder and still return
    // normally. The namespace is needed, as the member function of the same name hides the free
    // one.
    open_.placeholder = orvand::isPlaceholder(open_.plain);
    open_.locked = dicom() && bitsStored() > 8;

    DocumentDetails details = loadDetails(*this, std::move(version));
    open_.properties = std::move(details.properties);
    layer_.reset(std::move(details.annotations), details.calibration);

    // The state is complete by now. EditorViews counts on this order: it takes the new source at
    // pictureReplaced() and checks the chosen effect against the new picture at loaded().
    Q_EMIT pictureReplaced();
    Q_EMIT selectionChanged();
    Q_EMIT loaded();
    Q_EMIT stateChanged();
}

void EditorDocument::readPixels()
{
    if (!item().record)
        throw Error(TranslateText("Bilden är inte tillgänglig!"));
    if (dicom())
        readDicomPixels();
    else
        open_.plain = item().record->GetGraphic();
}

void EditorDocument::readDicomPixels()
{
    const DicomDataSet* whole = open_.restored.get();
    // Covers the fetch alone. A frame that fails to decode further down leaves through guarded()
    // and gets the text placeholder of open().
    try {
        whole = whole ? whole : &dicom()->wholeObject();
    } catch (const Error&) {
        open_.plain = notFetchedPlaceholder();
        return ShowMessageText(TranslateText("Det gick inte att ladda DICOM-Objektet!\r\r"
                                             "Kontrollera att du har läsrättighet på DICOM-servern ") +
                               ' ' + dicom()->GetLocation());
    }
    // For a report or a document the record draws a text that says what it is.
    if (!isRestored() && !whole->HasValue(tags::Rows)) {
        open_.plain = dicom()->GetGraphic();
        return;
    }
    open_.frameCount = std::max(1, whole->frameCount());
    // Frame 0 must be cached before makeSource() runs. A fresh Open counts as a placeholder until
    // open() has looked at the pixels, and object() is null until then, so decodedFrame() could
    // not decode it.
    open_.decoded.emplace(0, whole->frame(0));
}

DicomImageData* EditorDocument::dicom() const
{
    return dynamic_cast<DicomImageData*>(item().record.get());
}

FileImageData* EditorDocument::file() const
{
    return dynamic_cast<FileImageData*>(item().record.get());
}

PictureExternFileImageData* EditorDocument::external() const
{
    return dynamic_cast<PictureExternFileImageData*>(item().record.get());
}

// A file record carries the patient's number; others go by PatientID, where an edited value counts
// first. The first spelling with a match decides: two patients under it give nobody, and the
// remaining spellings are not tried.
std::optional<Patient> EditorDocument::patient() const
{
    if (file())
        return loadPatient(context_.hostConnection, file()->patientnr);
    // Some sources store the personal number without its hyphen.
    for (const QString& id : patientIdVariants(attribute(tags::PatientID), TPatientIdType::pidMedBindestreck))
        if (const auto found = patientsWithPersonalNumber(context_.hostConnection, id); !found.isEmpty())
            return found.size() == 1 ? std::optional(found.first()) : std::nullopt;
    return std::nullopt;
}

int EditorDocument::auditedPatient() const
{
    const std::optional<Patient> owner = patient();
    return owner ? owner->number : -1;
}

// Decodes on first use. A std::map does not move its entries, so the reference holds while other
// frames are added, until open() replaces the cache.
const DicomFrame& EditorDocument::decodedFrame(int index) const
{
    auto found = open_.decoded.find(index);
    if (found == open_.decoded.end())
        found = open_.decoded.emplace(index, object()->frame(index)).first;
    return found->second;
}

DicomFrame::Lut EditorDocument::lutOf(const DicomFrame& frame) const
{
    DicomFrame windowed = frame;
    if (open_.manualWindow)
        windowed.storedWindow = open_.manualWindow;
    return windowed.lut(open_.voiMode);
}

QImage EditorDocument::frame(int index) const
{
    if (const auto edited = open_.edited.find(index); edited != open_.edited.end())
        return edited->second;
    if (!open_.plain.isNull() || !dicom())
        return open_.plain;
    const DicomFrame& decoded = decodedFrame(index);
    return decoded.render(lutOf(decoded));
}

// Grey frames without edits keep their samples and are windowed while drawing; edited, plain and
// colour pictures become bitmaps. The lookup table is fixed here, so a new window needs a new
// source.
void EditorDocument::makeSource()
{
    const int index = currentFrame();
    if (open_.plain.isNull() && !open_.edited.contains(index) && decodedFrame(index).isGrey())
        open_.source = std::make_shared<WindowedSource>(decodedFrame(index), lutOf(decodedFrame(index)));
    else
        open_.source = std::make_shared<BitmapSource>(picture());
}

void EditorDocument::showFrame(int index)
{
    if (index == currentFrame() || index < 0 || index >= frameCount())
        return;
    // Decoded before the index changes: if this throws, the former frame stays current.
    decodedFrame(index);
    open_.currentFrame = index;
    makeSource();
    Q_EMIT sourceChanged();
}

void EditorDocument::setPicture(const QImage& picture, const QTransform& movement)
{
    if (!pixelsEditable() || picture.isNull())
        return;
    // Measured now, because size() reads the source that makeSource() replaces below.
    const bool resized = picture.size() != size();
    open_.edited[currentFrame()] = to24Bit(picture);
    makeSource();
    if (frameCount() == 1)
        layer_.transform(movement);
    if (resized)
        setSelection(std::nullopt);
    Q_EMIT pictureReplaced();
    markPictureModified();
}

void EditorDocument::unlock()
{
    open_.locked = false;
    setConvertToGrayScale();
}

void EditorDocument::setConvertToGrayScale()
{
    open_.convertToGrayScale = true;
    Q_EMIT stateChanged();
}

void EditorDocument::setSelection(std::optional<QRect> selection)
{
    if (std::exchange(open_.selection, selection) != selection)
        Q_EMIT selectionChanged();
}

QImage EditorDocument::CropToSelection(const QImage& picture) const
{
    if (!selection())
        return picture;
    // An empty selection is refused too. In a picture 100 wide, a selection from x 90 with width
    // 20 would end at 109, past the last column 99.
    if (!selection()->isEmpty() && picture.rect().contains(*selection()))
        return picture.copy(*selection());
    ShowInformation("Du får inte markera ett område utanför bilden!");
    return {};
}

const DicomDataSet* EditorDocument::object() const
{
    if (!dicom() || isPlaceholder())
        return nullptr;
    return isRestored() ? open_.restored.get() : &dicom()->wholeObject();
}

QString EditorDocument::attribute(DicomTag tag) const
{
    // An edit counts even when its text is empty, so a cleared value does not fall back to the
    // object's.
    if (const auto edit = attributeEdits().find(tag); edit != attributeEdits().end())
        return edit->second;
    if (isRestored())
        return open_.restored->GetText(tag);
    return dicom() ? dicom()->text(tag) : QString();
}

void EditorDocument::setAttribute(DicomTag tag, const QString& value)
{
    open_.attributeEdits[tag] = value;
    Q_EMIT attributeChanged(tag.group, tag.element);
    markPropertiesModified();
}

int EditorDocument::bitsStored() const
{
    return parseInt(attribute(tags::BitsStored)).value_or(8);
}

std::optional<VoiWindow> EditorDocument::window() const
{
    if (!dynamic_cast<const WindowedSource*>(source().get()))
        return std::nullopt;
    DicomFrame shown = decodedFrame(currentFrame());
    if (open_.manualWindow)
        shown.storedWindow = open_.manualWindow;
    return shown.window(open_.voiMode);
}

void EditorDocument::setWindow(VoiWindow window)
{
    open_.manualWindow = window;
    // Written straight to the edits, since setAttribute() would mark the properties as modified
    // and so ask for a save.
    open_.attributeEdits[tags::WindowCenter] = QString::number(window.center);
    open_.attributeEdits[tags::WindowWidth] = QString::number(window.width);
    setVoiMode(VoiMode::Stored);
}

void EditorDocument::setVoiMode(VoiMode mode)
{
    open_.voiMode = mode;
    if (!source())
        return;
    makeSource();
    Q_EMIT sourceChanged();
}

void EditorDocument::changeProperties(const std::function<void(DocumentProperties&)>& change)
{
    change(open_.properties);
    Q_EMIT propertiesChanged();
    markPropertiesModified();
}

void EditorDocument::markPictureModified()
{
    open_.pictureModified = true;
    Q_EMIT stateChanged();
}

void EditorDocument::markPropertiesModified()
{
    if (!std::exchange(open_.propertiesModified, true))
        Q_EMIT stateChanged();
}

bool EditorDocument::maySave() const
{
    return !context_.isReadOnly() && !isPlaceholder();
}

void EditorDocument::markSaved()
{
    open_.pictureModified = open_.propertiesModified = false;
    // Keeps the record and drops the rest: with isNew left on, needsSave() would stay true after
    // the save.
    open_.item = {.record = open_.item.record};
    Q_EMIT saved();
    Q_EMIT stateChanged();
}

void EditorDocument::continueAsNew(std::shared_ptr<UlvImageData> record)
{
    Q_EMIT savedAsNew();
    load({.record = std::move(record)});
}

} // namespace orvand
