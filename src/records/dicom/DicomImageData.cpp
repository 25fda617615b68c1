// The record's attributes, and fetching, storing and deleting its object. Drawing is in DicomDrawing.cpp.
#include "records/dicom/DicomImageData.h"
#include "core/settings/SettingDeclarations.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/files/SideFiles.h"
#include "imaging/pixels/TColorQuantizer.h"
#include "platform/Error.h"
#include "platform/Rounding.h"
#include "platform/dicom/DicomValue.h"
#include "platform/files/Files.h"
#include "records/dicom/ObjectCompletion.h"
#include "records/sources/DicomDirHandler.h"
#include "records/sources/DicomHandler.h"
#include "records/sources/SourceDialogs.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace orvand {
namespace {

using Extent = DicomDataSet::Extent;

/// Its text is shown as it stands.
struct FolderRefused : Error {
    using Error::Error;
};

/// The server answered the store with success, but may not hold what was sent.
struct StoreInDoubt : Error {
    using Error::Error;
};

const QStringList& bulkRepresentations()
{
    static const QStringList bulk{"SQ", "OB", "OW", "OF", "OD", "OL", "OV", "UN"};
    return bulk;
}

/// Neither the file's meta group nor the pixels, which are compared by themselves since how they
/// are encoded may change on the way.
bool isObjectsOwn(const DicomAttribute& attribute)
{
    // Groups up to 0x0002 are left out as well as the pixel group 0x7FE0.
    return attribute.tag.group > 0x0002 && attribute.tag.group != 0x7FE0;
}

/// The attributes whose values a server's answer or copy can confirm as text.
bool isConfirmable(const DicomAttribute& attribute)
{
    // These tell how the pixels are encoded, which may change on the way to the server without the
    // picture being another, so a difference in them proves nothing.
    static const std::set<DicomTag> encoding{
        {0x0028, 0x0004}, {0x0028, 0x0006}, {0x0028, 0x2110}, {0x0028, 0x2112}, {0x0028, 0x2114}};
    // An attribute without a comparable value is left out here; differences finds the cleared ones
    // by going through the former object.
    return isObjectsOwn(attribute) && attribute.tag != tags::SpecificCharacterSet &&
           !bulkRepresentations().contains(attribute.vr) && !encoding.contains(attribute.tag) &&
           !comparableValue(attribute.vr, attribute.value).isEmpty();
}

/// Bytes such as the annotations' trailer, which only a copy of the object can confirm. Sequences
/// have no bytes of their own.
bool isBulk(const DicomAttribute& attribute)
{
    return isObjectsOwn(attribute) && attribute.vr != "SQ" && bulkRepresentations().contains(attribute.vr);
}

/// What `changed` holds otherwise than `before`: values changed or added, and (empty) those cleared.
std::map<DicomTag, QString> differences(const DicomDataSet& before, const DicomDataSet& changed)
{
    // With A=1 and B=2 before, and A=3 and C=4 after, the result is A=3, C=4 and an empty B.
    std::map<DicomTag, QString> different;
    for (const DicomAttribute& attribute : changed.GetAllAttributes())
        if (isConfirmable(attribute) &&
            !sameValue(attribute.vr, attribute.value, before.GetText(attribute.tag)))
            different[attribute.tag] = attribute.value;
    // The first loop can't see a cleared or removed attribute, as it has no value in the changed
    // object. This one starts from the former values and records an empty text for each that is
    // gone.
    for (const DicomAttribute& attribute : before.GetAllAttributes())
        if (isConfirmable(attribute) &&
            comparableValue(attribute.vr, changed.GetText(attribute.tag)).isEmpty())
            different[attribute.tag] = QString();
    return different;
}

/// The bulk values that `changed` holds otherwise than `before`, cleared ones included.
std::vector<DicomTag> bulkDifferences(const DicomDataSet& before, const DicomDataSet& changed)
{
    // A set, since a tag that both objects hold is met twice but must be listed once.
    std::set<DicomTag> different;
    for (const DicomDataSet* each : {&before, &changed})
        for (const DicomAttribute& attribute : each->GetAllAttributes())
            if (isBulk(attribute) &&
                bulkDigest(before.GetBytes(attribute.tag)) != bulkDigest(changed.GetBytes(attribute.tag)))
                different.insert(attribute.tag);
    return {different.begin(), different.end()};
}

/// Whether the edit wrote the pixels anew. Pixels left alone are the clone's very bytes, or still
/// encapsulated as received; only written ones need the (costly) decoded comparison.
bool pixelsRewritten(const DicomDataSet& before, const DicomDataSet& changed)
{
    // An object without pixel bytes counts as not rewritten, so pixels that were taken away are
    // not reported here.
    const QByteArray written = changed.GetBytes(tags::PixelData);
    return !written.isEmpty() && written != before.GetBytes(tags::PixelData);
}

bool holds(const QString& path, const DicomObjectKey& key)
try {
    // Reads no more than the file's identity. A missing or unreadable file counts as not holding
    // the object, so callers won't overwrite or remove it as their own.
    return DicomDirHandler::loadChecked(path, key, Extent::Identity) != nullptr;
} catch (const Error&) {
    return false;
}

} // namespace

QString serverKeptItsCopyText()
{
    return TranslateText(
        "DICOM-servern har kvar sin tidigare kopia av bilden och tog inte emot ändringarna.");
}

QString storeUnconfirmedText()
{
    return TranslateText(
        "Det gick inte att bekräfta att bilden sparades. Bilden skickades till DICOM-servern, "
        "men servern gick inte att fråga om vad den nu har.");
}

VoiMode currentVoiMode()
{
    const int mode = settings::voiMode.number();
    // The setting is a free number, so anything but 1 and 2 falls back to the standard mode
    // instead of being cast to a mode that may not exist.
    return mode == 1 || mode == 2 ? VoiMode(mode) : VoiMode::Standard;
}

// A null dataset is replaced by an empty one, so that the other methods can use dataset_ without a
// test. A record made this way has no origin_ until heldBy or a successful Store gives it one.
DicomImageData::DicomImageData(ImageHandler* handler, DicomDataSetPtr dataset, QString fnamn)
    : dataset_(dataset ? std::move(dataset) : std::make_shared<DicomDataSet>()), fileName_(std::move(fnamn))
{
    m_handler = handler;
}

DicomRecord DicomImageData::heldBy(ImageHandler& source, DicomDataSetPtr dataset, QString file)
{
    auto record = std::make_shared<DicomImageData>(&source, std::move(dataset), file);
    // The key is read from the record's dataset because the argument has been moved from by now.
    // The file's stamp is kept so that storeInFolder can tell whether someone else has changed the
    // file since.
    record->origin_ = {&source, DicomObjectKey::of(*record->dataset_), file, fileStamp(file)};
    // A query answer has no pixels and so counts as partial; makeWhole fetches the rest when it is
    // needed.
    record->whole_ = record->dataset_->HasValue(tags::PixelData);
    return record;
}

DicomImageData::~DicomImageData()
{
    // The cached pictures go with the record. The cache is keyed by instance UID, so another
    // record of the same object has to render again.
    if (origin_)
        RenderCache::removeAll(origin_->key.sopInstanceUid);
}

QString DicomImageData::GetLocation() const
{
    return dynamic_cast<const DicomHandler*>(m_handler) ? text(tags::SOPInstanceUID) : fileName_;
}

QString DicomImageData::GetDcmValue(int groupId, int itemId) const
{
    return text({quint16(groupId), quint16(itemId)});
}

void DicomImageData::SetDcmValue(DicomTag tag, const QString& value, bool overwrite)
{
    // What a query answer lacks, the object itself may well have.
    if (!overwrite && !dataset_->IsPresent(tags::Rows))
        wholeObject();
    // A tag that is present without a value counts as present too, so without overwrite an
    // attribute left empty stays empty.
    if (!overwrite && dataset_->IsPresent(tag))
        return;
    dataset_->SetText(tag, value);
    // Remembered for two uses: makeWhole writes it again into a freshly fetched object, and Store
    // asks the server whether it took the change.
    edits_[tag] = value;
}

// Needs origin_. A server that doesn't have the object gives null, while a folder's file that
// holds another object throws.
DicomDataSetPtr DicomImageData::fetch() const
{
    if (auto* server = dynamic_cast<DicomHandler*>(origin_->source)) {
        // A server left out of moves is not asked itself as long as there are other sources; the
        // object is then sought through them.
        if (server->IncludeInMove || !server->allSources)
            return server->GetDicomImage(origin_->key);
        const DicomRecord elsewhere = server->allSources->GetDicomObjectWithMOVE(origin_->key);
        return elsewhere ? elsewhere->dataset_ : nullptr;
    }
    auto object = DicomDirHandler::loadChecked(origin_->file, origin_->key, Extent::Whole);
    if (!object)
        throw Error(origin_->file + ": the file now holds another object");
    return object;
}

// False when the source has no such object; errors in fetching are thrown. In both cases the
// record is left as it was, since dataset_ and whole_ change only after the fetch has succeeded.
bool DicomImageData::makeWhole()
{
    if (whole_)
        return true;
    const DicomDataSetPtr object = fetch();
    if (!object)
        return false;
    // The fetched object knows nothing of edits made on the partial one. Without this, a comment
    // changed on a query answer would be lost as soon as the picture was shown.
    for (const auto& [tag, value] : edits_)
        object->SetText(tag, value);
    dataset_ = object;
    whole_ = true;
    return true;
}

const DicomDataSet& DicomImageData::wholeObject()
{
    if (!makeWhole())
        throw Error(TranslateText("Bilden är inte tillgänglig!"));
    return *dataset_;
}

// Guards releasePixels: pixels may be dropped only where the same source can deliver them again.
bool DicomImageData::canFetchAgain() const
{
    return origin_ && (origin_->source->IncludeInMove || dynamic_cast<DicomDirHandler*>(origin_->source));
}

void DicomImageData::releasePixels()
{
    if (!whole_ || !canFetchAgain() || !dataset_->HasValue(tags::PixelData))
        return;
    // Clearing whole_ along with the pixels is what makes the next makeWhole fetch them. The
    // dataset is shared, so others that hold it lose the pixels too.
    dataset_->SetText(tags::PixelData, {});
    whole_ = false;
}

void DicomImageData::GenerateIcon()
{
    DicomFrame frame;
    try {
        frame = dataset_->frame();
    } catch (const Error&) {
        // Pixels that we cannot show, such as a video's, are stored all the same.
        return;
    }
    const QImage picture = frame.render();
    // The width is always kThumbnailSide and the height follows the proportions: a picture twice
    // as wide as high gets half of it. The lower bound keeps one row for a very wide strip, the
    // upper one fits the height into 16 bits.
    const int height =
        std::clamp(roundHalfEven(picture.height() * double(kThumbnailSide) / picture.width()), 1, 0xFFFF);
    const QImage icon =
        picture.scaled(kThumbnailSide, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A grey icon is stored as it is, a colour one is brought down to a palette of 256 colours.
    dataset_->setIcon(frame.isGrey() ? icon : reduceTo256Colors(icon));
}

void DicomImageData::SaveToFile(const QString& filename, TransferCode writeXfer)
{
    // Comes first because the icon is made from the pixels, which a partial record lacks.
    wholeObject();
    GenerateIcon();
    dataset_->SaveToFile(filename, writeXfer);
}

QString DicomImageData::standardFileName() const
{
    return safePathComponent(text(tags::Modality) + '_' + text(tags::SOPInstanceUID) + ".dcm");
}

// Writes the object into its patient's folder, over its own file or as a new one, and sets
// fileName_ to where it went. It throws when neither of the two possible names can be used.
void DicomImageData::storeInFolder(DicomDirHandler& folder)
{
    const auto key = DicomObjectKey::of(*dataset_);
    const QString target = folder.storeFolder(key.patientId);
    try {
        makeFolder(target);
    } catch (const Error&) {
        throw FolderRefused(TranslateText("Det gick inte att skapa DicomDir-katalogen: ") + target);
    }

    const bool known = FPD_TransferSyntax > TransferCode::Unknown && FPD_TransferSyntax <= TransferCode::Last;
    // Encoded before any file is touched, so that an object that can't be encoded leaves the
    // earlier file intact. An unknown transfer code falls back to implicit little endian.
    const QByteArray bytes =
        dataset_->toFileBytes(known ? FPD_TransferSyntax : TransferCode::LittleEndianImplicit);
    const QString name = QFileInfo(fileName_).fileName();
    // A file already below the target keeps its path; one from elsewhere keeps only its name. The
    // added slash matters: without it a file in folder 123 would pass for one in folder 12.
    const QString wanted = QDir::cleanPath(fileName_).startsWith(QDir::cleanPath(target) + '/')
                               ? fileName_
                               : target + (name.isEmpty() ? standardFileName() : safePathComponent(name));
    // Names such as IM0001 recur, and only an object's own file may be replaced.
    for (const QString& path : {wanted, QString(target + standardFileName())}) {
        // The file is also our own when it holds the object under its former key, as after the
        // patient id has been corrected: the instance UID is the same but the key differs.
        const bool own = holds(path, key) || (origin_ && origin_->key.sopInstanceUid == key.sopInstanceUid &&
                                              holds(path, origin_->key));
        // The file was changed after this record read it, and replacing it would wipe out the
        // other workstation's work.
        if (own && origin_ && path == origin_->file && !origin_->stamp.isEmpty() &&
            fileStamp(path) != origin_->stamp)
            throw StoreInDoubt(TranslateText("Bilden har ändrats från en annan arbetsstation!"));
        // Only an own file is replaced. Any other path is created exclusively, so a file that
        // turns up in the meantime is not overwritten and the loop moves on to the standard name.
        if (own)
            replaceFile(path, bytes);
        else if (!createFileExclusively(path, bytes))
            continue;
        // The thumbnail beside the file shows the former picture and would be preferred by
        // sideFileIcon.
        SideFiles::remove(path, SideFile::Thumbnail);
        fileName_ = path;
        return;
    }
    throw Error(target + standardFileName() + ": the file holds another object");
}

void DicomImageData::completeForItsClass()
{
    // The completion works on the object's full attributes, so a partial record is fetched first.
    wholeObject();
    completeForClass(*dataset_);
}

// Sends the object to the handler's folder or server, and on success makes that the record's
// origin. On failure it returns false with the text in errorres or in a dialog; edits and origin_
// are kept, so that the store can be tried again.
bool DicomImageData::Store(bool silenterrors, QString& errorres)
{
    auto* folder = dynamic_cast<DicomDirHandler*>(m_handler);
    auto* server = dynamic_cast<DicomHandler*>(m_handler);
    if (!folder && !server)
        return false;

    QString failure;
    // Cleared first, so that storeInstead finds a doubt there only from this attempt.
    storeDoubt_.clear();
    try {
        const SourceProgress progress("Sparar bild", "Sparar DICOM-bilden, vänta...");
        wholeObject();
        // Rows without pixels would store a picture that can't be shown; objects that have no
        // rows, such as reports, pass.
        if (dataset_->HasValue(tags::Rows) && !dataset_->HasValue(tags::PixelData))
            throw Error("Objektet saknar bildpunkter");
        const QString patientId = storedPatientId(text(tags::PatientID), m_handler->PatientIdType);
        if (patientId.isEmpty() || text(tags::SOPInstanceUID).isEmpty())
            throw Error("Utan patient-id och SOP-instansens UID skulle objektet inte gå att hitta igen");
        // Goes through SetDcmValue so that the id, in the form this source stores, is among the
        // edits that the server is asked to confirm.
        SetDcmValue(tags::PatientID, patientId);
        // Made after the fetch, which supplies the pixels, and before the object is encoded, so
        // that the icon matches what is stored.
        GenerateIcon();
        const StorageRule& rule = m_handler->ruleFor(*dataset_);
        dataset_->SetJ2kRate(rule.lossyCompression);
        dataset_->SetJ2kColorConversion(rule.colorSpaceConversion);
        if (folder) {
            storeInFolder(*folder);
        } else {
            DicomClient(server->dicomPeer()).StoreToServer(*dataset_, FPD_TransferSyntax);
            // Gathers what sets the new object apart from the server's earlier copy: edited tags,
            // changed bulk values and the digest of the replaced pixels.
            StoredChange changed{.formerPixels = replacedPixels_};
            for (const auto& [tag, value] : edits_)
                changed.attributes.push_back(tag);
            changed.bulk = changedBulk_;
            // A new instance, as "Spara ny" makes, has no earlier copy that the server could keep, and a
            // server that only takes stores could never confirm it.
            const bool mayHaveAnEarlierCopy =
                origin_ && origin_->key.sopInstanceUid == dataset_->GetText(tags::SOPInstanceUID);
            if (mayHaveAnEarlierCopy && !changed.isEmpty()) {
                // Three outcomes: empty when the server couldn't be asked, false when it still has
                // the earlier copy, true when the changes are there. The first two are reported as
                // doubts with different texts.
                std::optional<bool> held;
                try {
                    held = server->holds(*dataset_, changed);
                } catch (const std::exception&) {
                    // The object went; only the question after it failed.
                }
                if (!held)
                    throw StoreInDoubt(storeUnconfirmedText());
                if (!*held)
                    throw StoreInDoubt(serverKeptItsCopyText());
            }
        }

        // Pictures are removed under the former UID here and under the new one below, as the two
        // differ when a new instance was made. origin_ must be replaced between the two.
        if (origin_)
            RenderCache::removeAll(origin_->key.sopInstanceUid);
        origin_ = {m_handler, DicomObjectKey::of(*dataset_), fileName_,
                   folder ? fileStamp(fileName_) : QString()};
        RenderCache::removeAll(origin_->key.sopInstanceUid);
        // Emptied only now that the target has the changes; a later fetch would otherwise write
        // them over newer values.
        edits_.clear();
        changedBulk_.clear();
        replacedPixels_.clear();
        return true;
    } catch (const FolderRefused& error) {
        failure = error.message();
    } catch (const StoreInDoubt& error) {
        // Kept apart from failure so that a caller can tell a store in doubt from one that plainly
        // failed. This handler must stand before the general one, which would catch it too.
        storeDoubt_ = error.message();
        failure = error.message();
    } catch (const std::exception& error) {
        failure = folder ? failureText("Det gick inte att spara bilden!", error)
                         : "Error in Store: " + errorText(error);
    }
    if (silenterrors)
        errorres = failure;
    else
        ShowError(failure);
    return false;
}

// Puts another object, target and transfer code in the record's place and stores it. When the
// store fails, the record gets its former state back, so it goes on showing what it showed before.
bool DicomImageData::storeInstead(DicomDataSetPtr object, ImageHandler& target, TransferCode code)
{
    // A tuple of references: assigning to it sets all seven members at once, both for the attempt
    // and for the way back. A member that Store relies on and that is changed here belongs in both
    // tuples.
    auto state =
        std::tie(dataset_, whole_, edits_, changedBulk_, replacedPixels_, m_handler, FPD_TransferSyntax);
    const auto former = std::make_tuple(dataset_, whole_, edits_, changedBulk_, replacedPixels_, m_handler,
                                        FPD_TransferSyntax);
    // What the server must hold afterwards, where it had this object before. A folder's file is
    // written by us and needs no confirmation.
    decltype(edits_) changed;
    decltype(changedBulk_) bulk;
    QByteArray replaced;
    // Under another instance UID the server has no earlier copy to mix up with this one, so
    // nothing is gathered for confirmation.
    if (dynamic_cast<DicomHandler*>(&target) &&
        dataset_->GetText(tags::SOPInstanceUID) == object->GetText(tags::SOPInstanceUID)) {
        // The former object must be whole, or values missing from a query answer would look like
        // additions. The reference holds until state is assigned further down.
        const DicomDataSet& before = wholeObject();
        changed = differences(before, *object);
        bulk = bulkDifferences(before, *object);
        try {
            if (pixelsRewritten(before, *object))
                if (QByteArray digest = before.pixelDigest(); digest != object->pixelDigest())
                    replaced = std::move(digest);
        } catch (const Error&) {
            // Without the former pixels only the attributes can be confirmed.
        }
    }
    // The object is moved away here, so all comparisons with it have to be done by now.
    state = std::make_tuple(std::move(object), true, std::move(changed), std::move(bulk), std::move(replaced),
                            &target, code);
    QString failure;
    // Silent, because the former state must be back before a message is shown.
    if (Store(true, failure))
        return true;
    state = former;
    // A store in doubt is not shown here; its text stays in storeDoubt_.
    if (storeDoubt_.isEmpty())
        ShowError(failure);
    return false;
}

bool DicomImageData::Delete()
{
    // A record that was never stored has nothing to delete.
    if (!origin_)
        return false;
    auto* server = dynamic_cast<DicomHandler*>(origin_->source);
    // The file may have been replaced since it was read, so it is removed only while it still
    // holds this very object.
    if (!server)
        return holds(origin_->file, origin_->key) && QFile::remove(origin_->file);
    try {
        DicomClient(server->dicomPeer()).DeleteOnServer(*dataset_);
    } catch (const Error& error) {
        ShowError("Error in Delete: " + error.message());
    }
    return false;
}

} // namespace orvand
