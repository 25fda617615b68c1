/*
 * Turns an open document and its SaveContent into a request to PictureStore, and afterwards brings
 * the document's record into line with what was stored. An archive save runs from pictureContent
 * through storeOrAsk and store to pointAt, and the document is marked as saved, or goes on as the
 * new picture, once the store has returned a result. A picture from another program bypasses the
 * store: its file is written first and its record filled in after that. The SaveContent must live
 * until the save returns, because the function that writes the annotation rows refers to its list.
 */
#include "editor/saving/PictureSaver.h"

#include "annotations/storage/AnnotationTrailer.h"
#include "annotations/storage/DrawLayerRows.h"
#include "core/context/ModuleContext.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "editor/document/CategoryLines.h"
#include "editor/document/EditorDocument.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/files/SideFiles.h"
#include "records/images/PictureExternFileImageData.h"
#include "records/store/PictureStore.h"

namespace orvand {

namespace {

// A type of its own lets storeOrAsk tell a failure in the annotation rows from the store's other
// errors, which pass through it to saveArchivePicture.
struct AnnotationsNotSaved : Error {
    using Error::Error;
};

// The returned function holds a reference to the list and not a copy, so it may not be called
// after the SaveContent that owns the list is gone.
ExtraRows annotationRows(const AnnotationList& annotations)
{
    return [&annotations](Connection& db, PictureId id) {
        try {
            SaveDrawLayer(db, id.patient, id.number, annotations);
        } catch (const Error& error) {
            throw AnnotationsNotSaved(error.message());
        }
    };
}

// A part that this save does not touch is left empty: no extension, a null image or no function.
// isNew covers "Spara ny" as well as a picture that is not stored yet; both need their annotation
// rows and a thumbnail.
PictureContent pictureContent(const EditorDocument& document, const SaveContent& content, bool isNew)
{
    const DocumentProperties& properties = document.properties();
    // This frame is already cropped, so the pixels and the thumbnail show the same section.
    const QImage picture = content.frame(document, 0);
    // A stored ".jpeg" is not encoded once more just to be called ".JPG".
    const bool keepsType = !isNew && fileTypeOf(document.file()->loadedfilename) == properties.fileType;
    // Rows that the user left alone are not written, so that they keep what another workstation has
    // stored meanwhile. A crop moves the annotations.
    const bool writesAnnotations =
        isNew || (content.writeAnnotations && (document.annotationsEdited() || content.crop));
    // The thumbnail has the annotations painted on it, so it is due when either they or the pixels
    // are written. After an edit of the annotations alone, pixels stays null and the thumbnail is
    // made; after a change of the note alone, both stay null.
    const bool showsOther = isNew || content.pixelsChanged || writesAnnotations;
    return {.extension = keepsType ? QString() : '.' + properties.fileType,
            .pixels = content.pixelsChanged ? picture : QImage(),
            .thumbnail = showsOther ? content.annotations.paintedOn(picture) : QImage(),
            .exposure = properties.exposure,
            .sign = properties.bildensignerades,
            .extraRows = writesAnnotations ? annotationRows(content.annotations) : nullptr,
            .noticeObjects = content.noticeObjects()};
}

// Changes the existing row only when the document is stored and the mode is Replace. A picture
// that is not stored yet is filed as a new one in either mode.
SavedPicture store(const EditorDocument& document, const PictureContent& content, SaveMode mode)
{
    // Dereferenced without a check: SaveCommands::save lets an archive picture through only when
    // the document has a file record.
    const FileImageData& record = *document.file();
    const DocumentProperties& properties = document.properties();
    const Filing filing{.categories = properties.categories,
                        .tab = properties.tab,
                        .directory = properties.directory,
                        .date = properties.date,
                        .note = properties.note,
                        .tabName = properties.tabName};
    PictureStore store(document.context());
    if (properties.stored && mode == SaveMode::Replace)
        return store.change({.id = {record.patientnr, record.lopnr},
                             .filing = filing,
                             .content = content,
                             .keepFormerFile = true,
                             .loaded = properties.version});

    // After "Spara ny" the archive still shows the former picture, which needs its file.
    const bool takesOver = mode == SaveMode::Replace;
    // With Replace on a picture not yet stored, the X-ray mark goes along and the source may be
    // erased. With AsNew both are false, whatever the record says.
    return store.SparaBildDirektTillPatient({.patient = record.patientnr,
                                             .source = record.loadedfilename,
                                             .filing = filing,
                                             .content = content,
                                             .xray = takesOver && record.FromXRay,
                                             .eraseSource = takesOver && document.item().eraseSource,
                                             .useCompanion = false});
}

// Takes the content by value, since the second attempt changes it. No value means that the user
// declined to save without the annotations. Errors of other kinds, and any from the second
// attempt, go on to the caller.
std::optional<SavedPicture> storeOrAsk(const EditorDocument& document, PictureContent content, SaveMode mode)
{
    try {
        return store(document, content, mode);
    } catch (const AnnotationsNotSaved& error) {
        ShowMessageText(failureText("Det gick inte att spara det som ritats på bilden!", error));
    }
    if (AskYesNo("Spara bilden i alla fall?") != Answer::Yes)
        return std::nullopt;
    // Without this function the annotation rows are not written, so the second attempt cannot fail
    // on them again.
    content.extraRows = nullptr;
    return store(document, content, mode);
}

// Serves both the document's present record, after Replace, and a fresh one, after AsNew.
void pointAt(FileImageData& record, const SavedPicture& saved, const DocumentProperties& properties,
             ModuleContext& context)
{
    record.patientnr = saved.id.patient;
    record.lopnr = saved.id.number;
    record.loadedfilename = saved.path;
    record.thumbfilename = SideFiles::findOrName(saved.path, SideFile::Thumbnail);
    // The user's values go in first, so that the record has a tab and a date even when the row
    // cannot be read back below.
    record.bildflik = properties.tab;
    record.FilDatum = properties.date;
    // What another workstation changed meanwhile and the user left alone was kept.
    try {
        if (const auto stored = PictureCatalog(context.ownConnection).picture(saved.id)) {
            record.bildflik = stored->tab;
            record.FilDatum = stored->date;
        }
    } catch (const Error&) {
        // The picture is stored; only its thumbnail may stand on the tab that the user saw.
    }
    // From here on the record stands for an archive picture, wherever it came from.
    record.FromXRay = false;
    // The next look decodes the file, and so shows what its format made of the pixels.
    record.dropPicture();
}

/// The user's work stays open unless she would rather see what is stored now.
void offerStoredVersion(EditorDocument& document)
{
    FileImageData& record = *document.file();
    // When the row is gone there is nothing to read in, so no question is asked and the user's
    // work stays open.
    const std::optional<StoredPicture> stored =
        PictureCatalog(document.context().ownConnection).picture({record.patientnr, record.lopnr});
    // Enter keeps the work.
    if (!stored || showMessage({.kind = MessageKind::Question,
                                .text = TranslateText("Vill du läsa in bilden som den är sparad nu?\r\rDina "
                                                      "ändringar går då förlorade."),
                                .buttons = MessageButtons::YesNo,
                                .defaultAnswer = Answer::No}) != Answer::Yes)
        return;
    // The record gets the stored path, tab and date before the load.
    record.loadedfilename = stored->path;
    record.thumbfilename = SideFiles::findOrName(stored->path, SideFile::Thumbnail);
    record.bildflik = stored->tab;
    record.FilDatum = stored->date;
    record.dropPicture();
    document.load(document.item());
}

} // namespace

// False means that the user declined or that an error was shown; the document is then not marked
// as saved.
bool saveArchivePicture(EditorDocument& document, const SaveContent& content, SaveMode mode)
{
    // Replace on a picture that was not stored gives isNew as true, while mode stays Replace. The
    // picture is filed as a new one, yet the document's present record is updated in place below.
    const bool isNew = mode == SaveMode::AsNew || !document.properties().stored;
    std::optional<SavedPicture> saved;
    try {
        saved = storeOrAsk(document, pictureContent(document, content, isNew), mode);
    } catch (const StoreError& error) {
        ShowMessageText(error.message());
        if (error.kind() == StoreError::Kind::Changed || error.kind() == StoreError::Kind::Gone)
            offerStoredVersion(document);
    } catch (const Error& error) {
        showFailure("Det gick inte att spara uppgifterna i databasen!", error);
    }
    // Empty after a caught error as well as after a declined question.
    if (!saved)
        return false;
    // A missing thumbnail does not undo the save, so the steps below still run.
    if (saved->thumbnailFailed)
        ShowInformation("Det gick inte att skapa en thumbnail!");

    // The new picture gets a record of its own, so that the former record goes on describing the
    // former picture.
    if (mode == SaveMode::AsNew) {
        const auto record = std::make_shared<PictureFileImageData>();
        pointAt(*record, *saved, document.properties(), document.context());
        document.continueAsNew(record);
    } else {
        pointAt(*document.file(), *saved, document.properties(), document.context());
        document.markSaved();
    }
    return true;
}

// external() is dereferenced unchecked, so call this only for a document that has such a record.
void saveExternalPicture(EditorDocument& document, const SaveContent& content)
{
    PictureExternFileImageData& record = *document.external();
    const DocumentProperties& properties = document.properties();
    // The categories are read and the annotations streamed before the file is touched, so that a
    // failure here leaves both file and record as they were.
    const QList<Category> categories = PictureCatalog(document.context().ownConnection).categories();
    QByteArray drawStream;
    SaveObjectsToStream(drawStream, content.annotations);

    if (content.pixelsChanged) {
        // Throws before any field below is changed, so the record does not describe a file that
        // was not written.
        SaveGraphicFile(content.frame(document, 0), record.loadedfilename, 100);
        record.dropPicture();
    }
    record.FilDatum = properties.date;
    record.Kategorier = categoryNames(properties.categories, categories);
    record.Anteckning = properties.note;
    // The record has no way to say "not given": a missing kv is stored as 0, just like an entered
    // 0.
    record.Resolution = properties.exposure.resolution.value_or(0);
    record.Zoom = properties.exposure.zoom.value_or(0);
    record.modalitet = properties.exposure.modality;
    record.ma = properties.exposure.ma.value_or(0);
    record.kv = properties.exposure.kv.value_or(0);
    record.ms = properties.exposure.ms.value_or(0);
    // Otherwise the record keeps its former stream, including what could not be read from it.
    if (content.writeAnnotations)
        record.DrawStream = drawStream;
    document.markSaved();
}

} // namespace orvand
