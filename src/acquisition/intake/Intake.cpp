/*
 * Receives files from the sources and turns each into a thumbnail of the patient it belongs to.
 * createThumbNail2 is the gate: a file for a patient who is not open is put in waiting_, and the
 * others go on to route. There they become a video, a DICOM picture, a stored picture of a running
 * series, or a red thumbnail that is yet to be saved. When the archive reports a reload,
 * addWaitingFiles tries the waiting files again. Before the program lets go of them,
 * mayAbandonWaitingFiles asks the user.
 */
#include "acquisition/intake/Intake.h"

#include "archive/Archive.h"
#include "core/context/ModuleContext.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/FileSearch.h"
#include "core/util/Formats.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/codecs/PictureFormats.h"
#include "imaging/files/ImageUtilities.h"
#include "imaging/pixels/PixelTypes.h"
#include "platform/files/Files.h"
#include "records/store/PictureStore.h"
#include "records/store/StoredFiles.h"

#include <QDir>
#include <QFileInfo>

namespace orvand {

namespace {

QString seriesExtension(SeriesFormat format, const QString& source)
{
    // The order must follow the values of SeriesFormat, as the value is the index. A value outside
    // the list falls back to the source's own extension in upper case: 1 gives ".TIF", while 6
    // with "scan.jpg" gives ".JPG".
    static const QStringList extensions{".JPG", ".TIF", ".BMP", ".TGA", ".PNG", ".DICOM"};
    return extensions.value(int(format), extensionOf(source).toUpper());
}

bool isDicomFile(const QString& path)
{
    return hasPictureUse(path, PictureUse::Dicom);
}

/// A thumbnail file stands for the picture beside it.
QString pictureBehind(const QString& path)
{
    if (!path.endsWith(".tmb", Qt::CaseInsensitive))
        return path;
    // Cutting three characters keeps the dot, so "12.tmb" is tried as "12." plus each extension.
    // The first one found wins, and with none the thumbnail file itself is used.
    for (const QString& extension : pictureExtensions(PictureUse::BesideThumbnail)) {
        if (const auto picture = findFileIgnoringCase(path.chopped(3) + extension))
            return *picture;
    }
    return path;
}

} // namespace

QString saveUnderFreeName(const QImage& picture, const QString& fileName, const QString& folder)
{
    // The extension of fileName decides the format. Encoding happens once, ahead of the search for
    // a name.
    const QByteArray bytes = encodePicture(to24Bit(picture), fileName);
    const QString stem =
        QDir(folder.isEmpty() ? temporaryFolder() : folder).filePath(QFileInfo(fileName).completeBaseName());
    // Tries "scan.jpg", then "scan2.jpg", "scan3.jpg" and so on. Existing files are never
    // overwritten: exists only skips the names known to be taken, and the exclusive creation
    // settles it if another program takes the name in between.
    for (int number = 1;; ++number) {
        const QString path =
            stem + (number == 1 ? QString() : QString::number(number)) + extensionOf(fileName);
        if (!QFile::exists(path) && createFileExclusively(path, bytes))
            return path;
    }
}

Intake::Intake(Archive& archive) : archive_(archive)
{
    connect(&archive, &Archive::reloaded, this, &Intake::addWaitingFiles);
}

int Intake::patientForCapture() const
{
    // The caller gets 0 after the message and must stop there.
    if (archive_.patientNr() == 0)
        ShowInformation("Välj först en patient!");
    return archive_.patientNr();
}

std::optional<ThumbnailId> Intake::createThumbNail2(const IntakeFile& file)
{
    // Patient 0 means that none is open, so such a file waits as well instead of matching an
    // archive without a patient.
    if (file.patient == 0 || file.patient != archive_.patientNr()) {
        waiting_.append(file);
        ShowMessageText(TranslateText("Bilden hör till en annan patient än den som visas!\r"
                                      "Den läggs till när den patienten öppnas igen.") +
                        "\r\r" + file.path);
        return std::nullopt;
    }
    IntakeFile dated = file;
    // A source that gives no date gets that of the file.
    if (!dated.date.isValid())
        dated.date = FileDateTime(file.path);
    return guardedValue<std::optional<ThumbnailId>>(
        "Det uppstod ett fel vid bildladdningen!", std::nullopt, [&] { return route(dated); },
        ShowMessageText);
}

std::optional<ThumbnailId> Intake::addUnlessShown(const IntakeFile& file)
{
    return archive_.grid().showsFile(file.path) ? std::nullopt : createThumbNail2(file);
}

bool Intake::mayAbandonWaitingFiles() const
{
    // Without waiting files the answer is yes and no question is asked. Each patient is named
    // once: files for 7, 7 and 12 give "7, 12".
    QStringList patients;
    for (const IntakeFile& file : waiting_)
        patients << QString::number(file.patient);
    patients.removeDuplicates();
    return patients.isEmpty() ||
           AskYesNoRaw(TranslateText("Det finns nya bilder som inte är sparade!\r"
                                     "De läggs till när deras patient öppnas. Patientnummer: ") +
                       patients.join(", ") + "\r\r" + TranslateText("Vill du avsluta utan att spara dem?")) ==
               Answer::Yes;
}

void Intake::addWaitingFiles()
{
    // A reader could only discard them.
    if (archive_.context().isReadOnly())
        return;
    // The list is emptied before the loop, because both createThumbNail2 and the else branch may
    // append to waiting_ while it runs.
    for (const IntakeFile& file : std::exchange(waiting_, {})) {
        if (file.patient != 0 && file.patient == archive_.patientNr())
            createThumbNail2(file);
        else
            waiting_.append(file);
    }
}

std::optional<ThumbnailId> Intake::route(const IntakeFile& file)
{
    if (!QFileInfo(file.path).isFile()) {
        ShowMessageText(TranslateText("Det uppstod ett fel vid inläsning av filen: ") + '\r' + file.path);
        return std::nullopt;
    }
    // Tested before IsImageFile, which would otherwise decide where a video goes.
    if (file.video)
        return archive_.createVideoThumbNail(file.patient, 0, Marker::NewVideo, formatDate(file.date.date()),
                                             file.path);
    // Documents and other files that are not pictures skip both the series and the DICOM question.
    if (!IsImageFile(file.path))
        return addRedThumbnail(file);

    // Both the startup setting and the installed function are needed. Without the function there
    // would be nothing to call further down.
    const bool hasDicom = archive_.context().startup.dicomAvailable && dicom_.createDicomThumbNail;
    if (const auto step = series_.currentStep ? series_.currentStep() : std::nullopt) {
        if (step->format == SeriesFormat::Dicom && hasDicom)
            return dicom_.createDicomThumbNail(file);
        return storeForSeries(file, *step);
    }

    // Decided before the patient is compared again, since the question may let time pass. If the
    // patient has changed, createThumbNail2 puts the file among the waiting ones.
    const bool asDicom = hasDicom && wantsDicom(file);
    // The host may have opened another patient while the question was up.
    if (file.patient != archive_.patientNr())
        return createThumbNail2(file);
    return asDicom ? dicom_.createDicomThumbNail(file) : addRedThumbnail(file);
}

bool Intake::wantsDicom(const IntakeFile& file)
{
    // These cases need no question: everything is to be DICOM, or the file already is. The user is
    // asked only when storing is accepted as well.
    if (archive_.context().startup.useOnlyDicom || isDicomFile(file.path))
        return true;
    if (!dicom_.acceptsStoring())
        return false;
    // An answer that is the same for all is reused for the files that follow. Any other answer
    // holds for one file, and the next one asks again.
    if (!answer_.sameForAll) {
        StopProgressApp();
        answer_ = dicom_.askPictureType(file.path);
    }
    return answer_.dicom;
}

std::optional<ThumbnailId> Intake::storeForSeries(const IntakeFile& file, const SeriesStep& step)
{
    const ArchiveTab* shown = archive_.activeTab();
    const bool useShown = step.onActiveTab && shown && shown->kind == TabKind::Archive;
    // The step's own tab comes first, with a negative number counting as none. Next comes the tab
    // on screen, if the step asks for it and it is an archive tab, and last tab 0. With tab -1,
    // onActiveTab set and archive tab 3 shown, the result is 3.
    const int tab = step.tab.value_or(-1) >= 0 ? *step.tab : useShown ? archive_.activeTabIndex() : 0;
    SavedPicture saved;
    try {
        saved = PictureStore(archive_.context())
                    .SparaBildDirektTillPatient(
                        {.patient = file.patient,
                         .source = file.path,
                         .filing = {.categories = step.categories,
                                    .tab = tab,
                                    .tabName =
                                        step.tab.value_or(-1) >= 0 ? QString() : archive_.filingTabName(tab)},
                         .content = {.extension = seriesExtension(step.format, file.path)},
                         .operations = step.operations,
                         .xray = file.xray,
                         .eraseSource = file.eraseSource});
    } catch (const Error& error) {
        // The exposure cannot be repeated for free, so it stays to be stored by hand.
        const ThumbnailId red = addRedThumbnail(file);
        // Returns without advancing, so the series stays on the same step after a failure.
        ShowMessageText(storeFailureText("Det upstod ett fel vid sparning av bild", error));
        return red;
    }

    // Has to come before the search below, which looks in the grid for the path that was just
    // stored.
    archive_.PageControl3Change();
    const auto listed =
        archive_.grid().itemsWhere([&](const Thumbnail& item) { return item.FileName == saved.path; });
    // A picture that was filed on another tab is shown here too, until the tab is left.
    const ThumbnailId id = !listed.empty()
                               ? listed.front().id
                               : archive_.addThumbnail({.FileName = saved.path,
                                                        .PatientNr = saved.id.patient,
                                                        .LopNr = saved.id.number,
                                                        .BildFlik = tab,
                                                        .FileDate = formatDate(file.date.date())});
    archive_.grid().scrollTo(id);
    // Reached only when the picture has been stored, so each step is used up by one stored
    // picture.
    series_.advance();
    return id;
}

ThumbnailId Intake::addRedThumbnail(const IntakeFile& file)
{
    // Nothing is stored yet. The note, the X-ray data and the erase choice travel with the
    // thumbnail, and the source file is left in place here.
    return archive_.addThumbnail({.marker = Marker::New,
                                  .FileName = pictureBehind(file.path),
                                  .PatientNr = file.patient,
                                  .BildFlik = archive_.activeTabIndex(),
                                  .FileDate = formatDate(file.date.date()),
                                  .Anteckning = file.note,
                                  .RTGBild = file.xray,
                                  .RaderaOriginalBild = file.eraseSource});
}

void Intake::addAnyFiles()
{
    // The patient is fixed before the dialogs open. If another one is opened meanwhile,
    // createThumbNail2 keeps the files waiting for this patient.
    const int patient = patientForCapture();
    if (patient == 0)
        return;
    const QStringList files =
        chooseFilesToOpen({.filter = "*.* (Alla filer) (*);;*.pdf (Adobe Acrobat) (*.pdf);;"
                                     "*.doc (Word) (*.doc *.docx);;*.xls (Excel) (*.xls *.xlsx)"});
    if (files.isEmpty())
        return;
    const bool erase = AskYesNo("Radera originalfilen/erna efter att de sparats?") == Answer::Yes;
    for (const QString& path : files)
        createThumbNail2({.patient = patient, .path = path, .eraseSource = erase});
}

} // namespace orvand
