/*
 * Gathers what belongs to a picture besides its pixels: properties, annotations and calibration.
 * loadDetails picks one reader by the kind of record, for DICOM objects, external files or archive
 * pictures, and each fills the same DocumentDetails. For an archive picture readVersionAhead can
 * run before the pixels are loaded, and its result is handed on so that the stored values come
 * from that earlier moment. Calibration is worked out last, since it can depend on the exposure
 * that the reader filled in.
 */
#include "editor/document/DocumentDetails.h"

#include "annotations/storage/AnnotationTrailer.h"
#include "annotations/storage/DrawLayerRows.h"
#include "core/context/ModuleContext.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "editor/document/CategoryLines.h"
#include "editor/document/EditorDocument.h"
#include "records/dicom/DicomAttributes.h"
#include "records/images/PictureExternFileImageData.h"
#include "records/store/Companion.h"
#include "records/store/PictureCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace orvand {

namespace {

void takeAnnotations(DocumentDetails& details, LoadedAnnotations loaded)
{
    // The objects that could be read are kept even when there is an error; the flag records that
    // the set is incomplete.
    details.annotations = std::move(loaded.objects);
    details.properties.annotationsDamaged = !loaded.error.isEmpty();
    if (!loaded.error.isEmpty())
        ShowMessageText(TranslateText("Det gick inte att ladda annoteringar!") + "\r\r" + loaded.error);
}

QString resolvedDefault(const EditorDocument& document, const QString& defValue)
{
    // The patient is fetched only when the default refers to one. If there is none, the default
    // becomes empty instead of being filled in with blanks.
    if (!defValue.contains("%PATIENT", Qt::CaseInsensitive))
        return dicomDefaultValue(defValue, document.context(), {});
    const std::optional<Patient> patient = document.patient();
    return patient ? dicomDefaultValue(defValue, document.context(), *patient) : QString();
}

QList<StandardAttribute> standardAttributesOf(const EditorDocument& document)
{
    // Rows without a modality apply to all objects. The others hold the number of a modality,
    // which the inner query finds from the object's modality text.
    const Rows rows = document.context().ownConnection.rows(
        "SELECT GROUPID, ITEMID, EDITABLE, DEFVALUE FROM DICOMTAGS WHERE STANDARDTAG = 'T' AND "
        "(MODALITY IS NULL OR MODALITY IN (SELECT LOPNR FROM DICOMMODALITIES M WHERE M.MODALITY = "
        ":modality)) "
        "ORDER BY LOPNR",
        {{"modality", document.attribute(tags::Modality)}});
    // With nothing configured for this modality, the panel still gets four basic attributes, with
    // the struct's defaults.
    if (rows.isEmpty())
        return {{tags::SOPClassUID}, {tags::Modality}, {tags::PatientName}, {tags::PatientID}};

    QList<StandardAttribute> attributes;
    for (const Row& row : rows) {
        const DicomTag tag{quint16(row.integer("GROUPID")), quint16(row.integer("ITEMID"))};
        // A tag may be configured both generally and for the modality; the row with the lowest
        // LOPNR wins.
        if (std::ranges::find(attributes, tag, &StandardAttribute::tag) != attributes.end())
            continue;
        const QString defValue = row.text("DEFVALUE");
        StandardAttribute attribute{tag, row.flag("EDITABLE"), resolvedDefault(document, defValue)};
        // A default such as "{12:abc}" refers to a pick list: the first character is dropped and
        // the part before the colon gives 12. If that part is no number, the pick list becomes 0.
        if (defValue.contains('{'))
            attribute.pickList = parseInt(defValue.mid(1).section(':', 0, 0)).value_or(0);
        attributes.append(attribute);
    }
    return attributes;
}

void readDicom(const EditorDocument& document, DocumentDetails& details)
{
    // Without an object there are no annotations to read, but the standard attributes are still
    // listed.
    if (const DicomDataSet* object = document.object())
        takeAnnotations(details, LoadObjectsFromStream(object->GetBytes(tags::EncapsulatedDocument)));
    details.properties.standardAttributes = standardAttributesOf(document);
}

void readExternal(const EditorDocument& document, const PictureExternFileImageData& record,
                  DocumentDetails& details)
{
    DocumentProperties& properties = details.properties;
    properties.date = record.FilDatum;
    properties.note = record.Anteckning;
    properties.exposure = {record.Resolution, record.Zoom, record.ma, record.ms, record.kv, record.modalitet};
    // An unsupported extension leaves the default file type in place.
    if (const QString type = fileTypeOf(record.loadedfilename); !type.isEmpty())
        properties.fileType = type;
    takeAnnotations(details, LoadObjectsFromStream(record.DrawStream));
    // Joining the names with line breaks makes each a line of its own, as categoriesNamed expects.
    properties.categories = categoriesNamed(record.Kategorier.join('\r'),
                                            PictureCatalog(document.context().ownConnection).categories());
}

std::optional<int> directoryOf(const PictureCatalog& catalog, const QString& file)
{
    // Both paths are cleaned, so a trailing slash or a ".." does not prevent a match. A file
    // outside every known directory gets the standard one, or none if no standard is set.
    const QString folder = QDir::cleanPath(QFileInfo(file).path());
    for (const Directory& directory : catalog.directories())
        if (QDir::cleanPath(directory.path) == folder)
            return directory.number;
    const std::optional<Directory> standard = catalog.standardDirectory();
    return standard ? std::optional(standard->number) : std::nullopt;
}

/// A new grey or palette scan packs far better as PNG, and loses nothing.
QString proposedFileType(const QString& file, bool stored)
{
    const QString type = fileTypeOf(file);
    // A lambda, so the image file is opened only for a new BMP or TIF. A new grey BMP becomes PNG,
    // while a stored one stays BMP and a JPG stays JPG.
    const auto fullColour = [&] { return QImageReader(file).imageFormat() == QImage::Format_RGB32; };
    const bool bulky = !stored && (type == "BMP" || type == "TIF") && !fullColour();
    return type.isEmpty() || bulky ? "PNG" : type;
}

void readCompanion(const QString& file, DocumentProperties& properties)
{
    // A stored resolution may be a recalibration, which the scanner's own figure must not undo.
    if (properties.exposure.resolution.value_or(0) > 0)
        return;
    const auto read = [&] {
        if (const std::optional<Companion> companion = Companion::of(file)) {
            // The companion's exposure replaces the whole set, not just the resolution, while a
            // note already present is kept.
            properties.exposure = companion->exposure;
            if (properties.note.isEmpty())
                properties.note = companion->note;
        }
    };
    guarded("Det gick inte att hämta extrauppgifter på bilden från XNF-filen!", read, ShowMessageText);
}

void takeStored(const StoredPicture& stored, const QList<Category>& categories,
                DocumentProperties& properties)
{
    properties.stored = true;
    properties.note = stored.note;
    properties.date = stored.date;
    properties.tab = stored.tab;
    properties.directory = stored.directory;
    properties.exposure = stored.exposure;
    properties.signature = stored.signature;
    // Stored numbers that the catalogue no longer has are left out, and the rest follow the
    // catalogue's order.
    for (const Category& category : categories)
        if (stored.categories.contains(category.number))
            properties.categories.append(category.number);
}

bool isArchivePicture(const EditorDocument& document)
{
    return !document.dicom() && !document.external() && document.file();
}

void readPicture(const EditorDocument& document, const FileImageData& record, VersionAhead& ahead,
                 DocumentDetails& details)
{
    Connection& db = document.context().ownConnection;
    const PictureCatalog catalog(db);
    DocumentProperties& properties = details.properties;

    // A version read ahead is used as it is, even when it is empty. Reading it again here could
    // pair the shown pixels with newer stored values.
    if (!ahead.read)
        ahead.version = catalog.version({record.patientnr, record.lopnr});
    // Without a version the picture counts as new, and its date, tab and directory come from the
    // record and the file. With one, takeStored must run before the version is moved into the
    // properties, since it reads from it.
    if (std::optional<PictureVersion> version = std::move(ahead.version)) {
        takeStored(version->picture, catalog.categories(), properties);
        properties.version = std::move(version);
        takeAnnotations(details, LoadDrawLayer(db, record.patientnr, record.lopnr));
    } else {
        // A locked date goes before the file's own, and either is cut to the start of the day.
        properties.date = lockedDate().value_or(record.FilDatum.date()).startOfDay();
        properties.tab = record.bildflik;
        properties.directory = directoryOf(catalog, record.loadedfilename);
    }
    if (!properties.date.isValid())
        properties.date = QDate::currentDate().startOfDay();
    // A tab that is not in the list falls back to 0. The caption is looked up after that, and
    // stays empty if the list has no tab 0 either.
    const QList<ArchiveTabChoice> tabs = loadArchiveTabs(db);
    if (std::ranges::find(tabs, properties.tab, &ArchiveTabChoice::number) == tabs.end())
        properties.tab = 0;
    if (const auto shown = std::ranges::find(tabs, properties.tab, &ArchiveTabChoice::number);
        shown != tabs.end())
        properties.tabName = shown->caption;
    // These two come last: the file type depends on whether the picture is stored, and the
    // companion may only fill in what the stored values left open.
    properties.fileType = proposedFileType(record.loadedfilename, properties.stored);
    readCompanion(record.loadedfilename, properties);
}

} // namespace

QString fileTypeOf(const QString& path)
{
    // The extension must belong to a known picture format, and that format must also be one the
    // editor offers. The result is the format's type, not the extension as written.
    const QString suffix = QFileInfo(path).suffix();
    const PictureFormat* format = suffix.isEmpty() ? nullptr : pictureFormatOf(suffix);
    return format && kFileTypes.contains(format->type) ? format->type : QString();
}

QList<ArchiveTabChoice> loadArchiveTabs(Connection& db)
{
    QList<ArchiveTabChoice> tabs;
    for (const Row& row : db.rows(
             "SELECT COUNTER, FIELDNAME FROM FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR' ORDER BY COUNTER"))
        tabs.append({row.integer("COUNTER"), row.text("FIELDNAME")});
    return tabs;
}

std::optional<QDate>& lockedDate()
{
    // One value for the whole process, handed out by reference, so callers set or clear the lock
    // through the result.
    static std::optional<QDate> date;
    return date;
}

std::optional<Calibration> calibrationOf(const EditorDocument& document, const Exposure& exposure)
{
    if (document.dicom())
        return Calibration::fromDicom(document.attribute(tags::PixelSpacing),
                                      document.attribute(tags::ZoomFactor));
    // Missing values go in as resolution 0 and zoom 1, as text, because fromFields takes them in
    // the form of input fields.
    return Calibration::fromFields(QString::number(exposure.resolution.value_or(0)),
                                   formatDecimal(exposure.zoom.value_or(1)));
}

VersionAhead readVersionAhead(const EditorDocument& document)
{
    if (!isArchivePicture(document))
        return {};
    try {
        const FileImageData& record = *document.file();
        return {true,
                PictureCatalog(document.context().ownConnection).version({record.patientnr, record.lopnr})};
    } catch (const Error&) {
        // loadDetails tries again, and reports what fails.
        return {};
    }
}

DocumentDetails loadDetails(const EditorDocument& document, VersionAhead ahead)
{
    DocumentDetails details;
    // The order matters, and isArchivePicture mirrors it: a file is treated as an archive picture
    // only when the document is neither DICOM nor external.
    const auto read = [&] {
        if (document.dicom())
            readDicom(document, details);
        else if (document.external())
            readExternal(document, *document.external(), details);
        else if (document.file())
            readPicture(document, *document.file(), ahead, details);
    };
    // A reader that throws leaves behind what it had filled in so far, and complete becomes false.
    details.properties.complete =
        guarded("Det gick inte att ladda Bild-objektets egenskaper!", read, ShowMessageText);
    details.calibration = calibrationOf(document, details.properties.exposure);
    // The annotations were loaded without a calibration and get it here; when none can be worked
    // out they keep the state they were read in.
    if (details.calibration)
        details.annotations.setCalibration(*details.calibration);
    return details;
}

} // namespace orvand
