/*
 * Turns a picture or DICOM file into an object for the open patient, then stores it or shows it as
 * a red thumbnail. createDicomThumbNail merges the caller's filing with the running series step
 * into a Job, and create takes that Job through loading or making, describing, and storing. An
 * object that could not be stored falls back to a thumbnail if the caller wants one. The study
 * numbering is shared by all these steps and is dropped when another patient is opened. Dialogs
 * may run in between, so the patient is checked again after them.
 */
#include "acquisition/dicom/DicomIntake.h"

#include "acquisition/dicom/TfrmDICOMUpdateTags.h"
#include "acquisition/dicom/TfrmSelectBildtype.h"
#include "acquisition/dicom/TfrmSelectDicomServer.h"
#include "acquisition/intake/Intake.h"
#include "archive/Archive.h"
#include "core/audit/AuditLog.h"
#include "core/context/CurrentUser.h"
#include "core/context/ModuleContext.h"
#include "core/progress/Hourglass.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/util/FileSearch.h"
#include "imaging/codecs/LostDetail.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/codecs/PictureFormats.h"
#include "imaging/pixels/ImageOperations.h"
#include "imaging/pixels/PixelTypes.h"
#include "imaging/pixels/PointOperations.h"
#include "platform/Error.h"
#include "platform/database/Connection.h"
#include "records/dicom/DicomImageData.h"
#include "records/dicom/DicomUid.h"
#include "records/dicom/ObjectCompletion.h"
#include "records/manager/TDicomImageManager.h"
#include "records/store/Companion.h"
#include "records/store/PictureStore.h"

#include <QFileInfo>
#include <QWidget>

namespace orvand {
namespace {

const QString kStoreByHand = "Du måste dubbelklicka på thumbnailen och spara bilden manuellt.";
const QString kSaving = "Status: Sparar DICOM-bild...";

/// The resolution that the capture program gave, which is the detector's.
std::optional<Calibration> companionCalibration(const QString& path)
{
    const std::optional<Companion> companion = Companion::of(path);
    if (!companion)
        return std::nullopt;
    // A companion file without a resolution passes on "0", and one without a zoom passes on "1".
    return Calibration::fromFields(QString::number(companion->exposure.resolution.value_or(0)),
                                   QString::number(companion->exposure.zoom.value_or(1)));
}

void showEmptyPicture(const QString& path)
{
    ShowMessageText(
        TranslateText("Bilden ") + path +
        TranslateText(" innehåller ingen information!\rKontrollera att inte disken är full, och att "
                      "skrivrättigheter finns."));
}

// The transfer syntax is what the target's rule gives for this object, so it is set before Store.
// Null means that Store returned false; its text is dropped here, and callers learn just that it
// failed.
DicomRecord storeIn(ImageHandler& target, const DicomDataSetPtr& object)
{
    const auto record = std::make_shared<DicomImageData>(&target, object);
    record->FPD_TransferSyntax = target.ruleFor(*object).transferSyntax;
    QString unused;
    return record->Store(false, unused) ? record : nullptr;
}

} // namespace

// One file's way through the intake, filled in stages: file and filing at the start, the patient
// in create, the object in loadObject or makeObject.
struct DicomIntake::Job {
    IntakeFile file;
    DicomFiling filing;
    bool wantsThumbnail = true;
    bool inSeries = false;
    Patient patient{};
    DicomDataSetPtr object{};
    /// The picture before any operation; null for a DICOM file.
    QImage original{};

    // A series step stores even when it leaves the modality or class empty. Outside a series both
    // are needed: modality "DX" with no sopclass gives a red thumbnail.
    bool storesAtOnce() const
    {
        return inSeries || (!filing.modality.isEmpty() && !filing.sopclass.isEmpty());
    }
};

DicomIntake::DicomIntake(Intake& intake, TDicomImageManager& manager)
    : intake_(intake), manager_(manager), context_(manager.context())
{
    // These functions keep `this`, so the route may be used only while this object lives.
    intake.dicom() = {
        [this](const IntakeFile& file) { return createDicomThumbNail(file).thumbnail; },
        [this] { return manager_.acceptsStoring(); },
        [this](const QString& path) { return TfrmSelectBildtype::ask(path, intake_.archive().panel()); }};
    // The numbers are compared so that a signal for the same patient lets the study go on. After a
    // change the emptied study makes study() begin a new one at its next use.
    connect(&intake.archive(), &Archive::patientChanged, this, [this] {
        if (study_.patientNr != intake_.archive().patientNr())
            study_ = {};
    });
}

// Loads the patient from the database at each call and throws when there is none, so callers need
// no check of their own.
Patient DicomIntake::openPatient() const
{
    const auto patient = loadPatient(context_.hostConnection, intake_.archive().patientNr());
    if (!patient)
        throw Error(TranslateText("Välj först en patient!"));
    return *patient;
}

// The study begins at first use, and patient number 0 marks that it has not begun. Code that
// touches study_ directly must have called this first or test the number itself.
DicomStudy& DicomIntake::study()
{
    if (study_.patientNr == 0)
        study_ = DicomStudy::begin(context_, openPatient());
    return study_;
}

std::map<DicomTag, QString> DicomIntake::renumber(const QString& patientId, const QString& modality)
{
    // The number is tested first because openPatient throws when nobody is open.
    if (intake_.archive().patientNr() == 0 || !isSamePatient(patientId, openPatient().personalNumber))
        return {};
    // A copy from before useModality, so that the comparison below sees the modality of the
    // previous object.
    const QString last = study().lastModality;
    study_.useModality(context_, openPatient(), modality);
    if (last.isEmpty())
        return {};
    // When the modality was "DX" and is "DX" again, an instance number of 4 after useModality goes
    // out as 5. With another modality the numbers go out as useModality left them.
    if (last == modality)
        ++study_.instanceNumber;
    return {{tags::StudyInstanceUID, study_.studyUid},
            {tags::SeriesInstanceUID, study_.seriesUid},
            {tags::SeriesNumber, QString::number(study_.seriesNumber)},
            {tags::InstanceNumber, QString::number(study_.instanceNumber)}};
}

void DicomIntake::beginSeries()
{
    // Without a study there is nothing to renew, as study() will begin a fresh one anyway.
    if (study_.patientNr != 0)
        study_.renew(context_, openPatient());
}

DicomIntake::Result DicomIntake::createDicomThumbNail(const IntakeFile& file, const DicomFiling& filing,
                                                      bool wantsThumbnail)
{
    Job job{file, filing, wantsThumbnail};
    // In a series the step's filing replaces the caller's, with three exceptions: the caller's
    // efterbehandling wins when above 0, and its modality and sopclass fill in what the step
    // leaves empty. A step with modality "IO" and efterbehandling 0, called with "DX" and 4, ends
    // as "IO" and 4.
    if (const auto step = series_.currentStep ? series_.currentStep() : std::nullopt) {
        job.filing = *step;
        job.inSeries = true;
        if (filing.efterbehandling > 0)
            job.filing.efterbehandling = filing.efterbehandling;
        if (step->modality.isEmpty())
            job.filing.modality = filing.modality;
        if (step->sopclass.isEmpty())
            job.filing.sopclass = filing.sopclass;
    }
    // Today's date without a time stands for "when the file was made".
    if (!file.date.isValid() || file.date == QDate::currentDate().startOfDay())
        job.file.date = FileDateTime(file.path);

    const Hourglass hourglass(*intake_.archive().panel()->window());
    // After a failure the caller gets an empty Result, with neither a thumbnail nor a record.
    return guardedValue(
        "Det gick inte att ladda filen!", Result(), [&] { return create(job); }, ShowMessageText);
}

DicomIntake::Result DicomIntake::create(Job& job)
{
    // Any question may outlast the patient; the intake then keeps the file until she is back.
    const auto patientLeft = [&] {
        // Answering true also hands the file back to the intake, so the work on it must end there.
        // Going on, or asking again, would give the intake the same file twice.
        const bool left = job.file.patient != intake_.archive().patientNr();
        if (left)
            intake_.createThumbNail2(job.file);
        return left;
    };
    if (patientLeft())
        return {};
    job.patient = openPatient();
    // The order matters: a file that could not be read has been reported already and is not handed
    // back, whereas a good one is if the patient changed during the questions.
    if (!(hasPictureUse(job.file.path, PictureUse::IntoDicom) ? makeObject(job) : loadObject(job)) ||
        patientLeft())
        return {};

    Result result;
    if (job.storesAtOnce()) {
        const QString sentence = "Det gick inte att spara bilden direkt till patienten!\r" + kStoreByHand;
        // When describe refuses, result.stored stays null and the object goes on to the thumbnail
        // below, just as after a failed store.
        if (describe(job))
            result.stored = guardedValue(
                sentence, DicomRecord(), [&] { return storeAtOnce(job); }, ShowMessageText);
        report(job, result.stored ? "Status: DICOM-bild sparad!" : "Status: Skapade en DICOM-thumbnail", 0);
    }
    // Counts on even when storing failed, since the object may already have the number written in
    // it. The test skips a study that has not begun or that was reset by a change of patient
    // during a dialog.
    if (study_.patientNr == job.patient.number)
        ++study_.instanceNumber;
    if (!result.stored && job.wantsThumbnail && !patientLeft())
        result.thumbnail = addRedThumbnail(job);
    // The series moves on even if this object was not stored. The early returns above leave it at
    // the same step.
    if (job.inSeries && intake_.series().advance)
        intake_.series().advance();
    return result;
}

// Leaves job.original null, by which describe later knows that the object came from a DICOM file.
bool DicomIntake::loadObject(Job& job)
{
    // Just the loading is caught here, to name the file in the message. Errors from the steps
    // below pass on to the caller.
    try {
        job.object = DicomDataSet::LoadFromFile(job.file.path);
    } catch (const Error& error) {
        ShowMessageText(job.file.path + ' ' + failureText("är ingen giltig DICOM-fil!", error));
        showEmptyPicture(job.file.path);
        return false;
    }
    writeCompanion(*job.object, job.file.path);
    // On a no the file keeps its own personal data, but is still taken in.
    if (TfrmDICOMUpdateTags::wantsUpdate(job.patient, *job.object, intake_.archive().panel()))
        writePatient(*job.object, job.patient);
    return true;
}

bool DicomIntake::makeObject(Job& job)
{
    // A missing file also has size 0 and ends here.
    if (QFileInfo(job.file.path).size() == 0) {
        showEmptyPicture(job.file.path);
        return false;
    }
    // Kept apart from the processed picture, because the copy made when keepOriginalDicom is set
    // needs the pixels from before the operations.
    job.original = to24Bit(LoadGraphicFile(job.file.path));
    job.object = std::make_shared<DicomDataSet>();
    DicomDataSet& object = *job.object;

    const int operations = job.filing.efterbehandling;
    // writeCompanion must stay on the left of the ||: it also writes to the object, and would be
    // skipped for grey operations if the operands were swapped.
    const bool grey = writeCompanion(object, job.file.path) || (operations & kGreyImageOperation) != 0;
    // A value of 0 or 1 leaves the picture as it was loaded, while 3, for example, goes to
    // ApplyImageOperations with all its bits.
    const QImage picture = operations > 1
                               ? ApplyImageOperations(job.original, operations, intake_.archive().panel())
                               : job.original;
    object.setPixels(grey ? GrayscaleBitmap(picture) : picture, grey);
    object.SetText(tags::LossyImageCompression, hasLostDetail(job.file.path) ? "01" : "00");

    object.SetText(tags::ImplementationVersionName, "OFFIS.DCMTK.354");
    object.SetText(tags::SOPInstanceUID, GenerateDicomUID(context_.CurrentSiteIDType,
                                                          job.patient.personalNumber, job.patient.birthDate));
    writePatient(object, job.patient);
    writeDates(object, job.file.date);
    study().writeTo(object);
    // An object that is stored at once gets its clinic in describe instead, after the defaults for
    // its modality.
    if (!job.storesAtOnce())
        writeClinic(object, context_);
    object.SetText(tags::RequestingPhysician, context_.user.FullUsername);
    // Every kind of image must have these, if only without a value.
    for (const DicomTag tag : {tags::StudyTime, tags::StudyID, tags::AccessionNumber, tags::Manufacturer,
                               tags::Laterality, tags::PatientOrientation})
        object.SetText(tag, {}, false);
    return true;
}

bool DicomIntake::describe(Job& job)
{
    DicomDataSet& object = *job.object;
    const DicomFiling& filing = job.filing;
    report(job, kSaving, 1);
    object.SetText(tags::ImageComments, filing.kategorier);
    object.SetText(tags::Modality, filing.modality);
    // Must come before writeTo below, so that the object gets the numbering that holds for this
    // modality.
    study().useModality(context_, job.patient, filing.modality);

    report(job, kSaving, 2);
    // The defaults have their own guard, so that trouble with them need not stop the rest of the
    // description.
    guarded("Error setting extra-DICOM-tags!",
            [&] { writeDefaults(object, filing.modality, context_, job.patient); });

    report(job, kSaving, 3);
    // Set after the defaults, so that a description in the filing has the last word; an empty one
    // leaves what is there.
    if (!filing.studydesc.isEmpty())
        object.SetText(tags::StudyDescription, filing.studydesc);
    writeClinic(object, context_);
    const QString sopClass = context_.ownConnection.text(
        "SELECT SOPCLASSUID FROM DICOMSOPCLASSES WHERE SOPCLASSNAME = :name", {{"name", filing.sopclass}});
    // Read before the next line replaces it. Both classes are trimmed, so that surrounding blanks
    // do not make them count as different.
    const QString loadedClass = object.GetText(tags::SOPClassUID).trimmed();
    object.SetText(tags::SOPClassUID, sopClass.trimmed());
    study().writeTo(object);
    // A file that keeps its class goes on as it came; a picture, or a file that the filing gives
    // another class, is written here and must be what its new class says.
    if (job.original.isNull() && loadedClass == sopClass.trimmed())
        return true;
    if (!holdsPictures(sopClass)) {
        ShowError(TranslateText(kNoPictureClass));
        return false;
    }
    completeForClass(object, companionCalibration(job.file.path));
    return true;
}

// The filing's own target comes first, then the site's default, and last the user's choice. A
// dcmserver of 3 is used without looking at the setting; with 0 and a setting of -1 the user is
// asked. Empty means that no target was chosen, and the object is then not stored.
std::optional<int> DicomIntake::targetNumber(const Job& job) const
{
    if (job.filing.dcmserver > 0)
        return job.filing.dcmserver;
    if (const int number = settings::standardDicomSource.number(); number != -1)
        return number;
    if (AskYesNo("Ingen DICOM-server är inställd som standard-mottagare av DICOM-bilder!\r\rVill du välja "
                 "standard "
                 "DICOM-server nu?") != Answer::Yes)
        return std::nullopt;
    const auto chosen = TfrmSelectDicomServer::choose(context_.ownConnection, intake_.archive().panel());
    // The choice becomes the default, so the question does not come back for the next picture.
    if (chosen)
        settings::standardDicomSource.write(QString::number(*chosen));
    return chosen;
}

// Null means not stored. The caller then falls back to the thumbnail, so each refusal here tells
// the user why before returning.
DicomRecord DicomIntake::storeAtOnce(Job& job)
{
    confirmBeforeWriting(context_);
    report(job, kSaving, 4);
    const auto number = targetNumber(job);
    if (!number)
        return nullptr;
    ImageHandler* target = manager_.storeTarget(*number);
    if (!target) {
        ShowInformation(
            "Det gick inte att hitta den valda DICOMservern!\rDet gick därför inte att spara bilden "
            "direkt till patienten!\r" +
            kStoreByHand);
        return nullptr;
    }
    if (const QString refusal = target->sizeRefusal(*job.object); !refusal.isEmpty()) {
        ShowMessageText(refusal);
        return nullptr;
    }
    // Without a class the object would be hidden from every tab, and its source deleted.
    if (!job.object->HasValue(tags::SOPClassUID))
        throw Error("DICOM-object has no valid SOPClassUID.");

    report(job, kSaving, 5);
    const DicomRecord record = storeIn(*target, job.object);
    if (!record)
        return nullptr;
    // Logs the last part of the location: "a/b/c.dcm" gives "c.dcm".
    WriteLog("Sparar", record->GetLocation().section('/', -1), job.patient.number);
    report(job, kSaving, 6);
    if (context_.startup.keepOriginalDicom && !storeIn(*target, originalCopyOf(*job.object, job.original)))
        return nullptr;
    // Comes last, so that the source still exists if one of the steps above gave up. The thumbnail
    // uses the same condition for its later saving.
    if (job.file.xray || job.file.eraseSource)
        eraseSource(job, *record);
    return record;
}

void DicomIntake::eraseSource(const Job& job, const DicomImageData& stored) const
{
    // A file that was taken from the DICOM folder itself may be the stored object.
    if (QFileInfo(job.file.path) != QFileInfo(stored.GetDcmFileName()))
        PictureStore(context_).discardNewFile(job.file.path);
}

ThumbnailId DicomIntake::addRedThumbnail(const Job& job)
{
    // The null handler marks an object that does not belong to any image store yet.
    Thumbnail item = dicomThumbnail(std::make_shared<DicomImageData>(nullptr, job.object),
                                    context_.startup.dicomDateAttribute);
    item.marker = Marker::New;
    item.PatientNr = job.patient.number;
    item.LoadedFilename = job.file.path;
    // The source is still needed here, so its deletion is handed over to the moment when the
    // thumbnail is saved.
    item.DeleteLoadedFileWhenSaved = job.file.xray || job.file.eraseSource;
    if (context_.startup.keepOriginalDicom)
        item.OrgImageData =
            std::make_shared<DicomImageData>(nullptr, originalCopyOf(*job.object, job.original));
    return intake_.archive().addThumbnail(std::move(item));
}

// Silent outside a series. Positions 1 to 3 come from describe and 4 to 6 from storeAtOnce, and
// create ends with 0.
void DicomIntake::report(const Job& job, const QString& status, int position) const
{
    if (job.inSeries && series_.report)
        series_.report(status, position);
}

void DicomIntake::addDicomFiles()
{
    // The number is fixed before the file dialog opens. If another patient is open afterwards,
    // create finds the difference and gives the files back to the intake.
    const int patient = intake_.patientForCapture();
    if (patient == 0)
        return;
    const QString last = settings::lastDicomFolder.text();
    const QStringList paths =
        chooseFilesToOpen({.filter = "DICOM-files (*.dcm, *.dic) (*.dcm *.dic);;Alla files (*.*) (*)",
                           .start = QFileInfo(last).isDir() ? last : context_.paths.AppPath});
    // No filing is given, so outside a series each file becomes a red thumbnail. Each call reports
    // its own failure, and the remaining files still get their turn.
    for (const QString& path : paths)
        createDicomThumbNail({.patient = patient, .path = path});
    // Cancelling gives no paths and leaves the remembered folder as it was.
    if (!paths.isEmpty())
        settings::lastDicomFolder.write(QFileInfo(paths.first()).absolutePath());
}

} // namespace orvand
