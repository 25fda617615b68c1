/*
 * Each file or dragged thumbnail goes to storeAsFile or storeAsDicom, chosen by target.dicomSide
 * alone. Neither of them checks rights or panel settings, so mayStore has to pass first. Both add
 * what was stored to the panel and give false on failure. settlePending comes last, once for a
 * whole list of files or once for a drop; SaveFileToBildGrupp does not call it.
 */
#include "acquisition/panels/PanelIntake.h"

#include "acquisition/dicom/DicomIntake.h"
#include "archive/Archive.h"
#include "archive/groupings/tab/PanelPictures.h"
#include "core/context/ModuleContext.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "imaging/codecs/PictureFiles.h"
#include "platform/database/Connection.h"
#include "records/store/PictureStore.h"
#include "records/store/StoredFiles.h"

namespace orvand {
namespace {

// The result has its dot: with the panel type JPG a loadable picture gets .JPG, while a file that
// cannot be loaded, say notes.txt, keeps its own as .TXT.
QString extensionFor(const GroupPanel& panel, const QString& source)
{
    // Only a picture can be converted; any other file would merely get a misleading name.
    const QString type = safeFileType(panel.Filtyp);
    return type.isEmpty() || !canLoadPicture(source) ? extensionOf(source).toUpper() : '.' + type;
}

QString pictureFilter()
{
    // The opening text supplies the first "*." and the separator the others, so bmp and jpg give
    // (*.bmp *.jpg *.dcm *.dic).
    return TranslateText("Bilder") + " (*." + loadablePictureExtensions().join(" *.") + " *.dcm *.dic);;" +
           TranslateText("Alla filer") + " (*)";
}

} // namespace

bool PanelIntake::mayStore(const PanelTarget& target) const
{
    if (archive_.context().isReadOnly()) {
        ShowInformation("Du har inte rättighet att spara eller ändra bilder!");
        return false;
    }
    // Only the DICOM side needs these two; a panel that stores plain files may leave them empty.
    if (target.dicomSide && (target.panel.Modality.isEmpty() || target.panel.SopKlass.isEmpty())) {
        ShowInformation("Modality och/eller SOPklass är inte definierat på denna bildgrupp!\r\r"
                        "Kontrollera inställningarna i Systemregistret!");
        return false;
    }
    return true;
}

// The result speaks of the panel, not of this file: it is true even when storing failed, because
// the next file may still succeed.
bool PanelIntake::SaveFileToBildGrupp(const PanelTarget& target, const QString& path, bool xray)
{
    if (!mayStore(target))
        return false;
    const IntakeFile file{.patient = target.patient, .path = path, .xray = xray, .eraseSource = xray};
    if (target.dicomSide)
        storeAsDicom(target, file, true);
    else
        storeAsFile(target, file);
    return true;
}

void PanelIntake::storeFiles(const PanelTarget& target, const QStringList& paths)
{
    // True after the first attempt, even a failed one. A refusal at the first file ends the loop,
    // so the user gets one message instead of one for each path, and nothing is settled.
    bool tried = false;
    for (const QString& path : paths) {
        if (!SaveFileToBildGrupp(target, path, false))
            break;
        tried = true;
    }
    // Like every single action of the archive, adding to a panel settles what is pending.
    if (tried)
        settlePending();
}

void PanelIntake::chooseAndStoreFiles(const PanelTarget& target)
{
    storeFiles(target, chooseFilesToOpen(
                           {.title = TranslateText("Välj bildfil att öppna"), .filter = pictureFilter()}));
}

void PanelIntake::GruppImageDragDrop(const PanelTarget& target, const Thumbnail& item)
{
    if (item.kind != (target.dicomSide ? ThumbnailKind::Dicom : ThumbnailKind::File))
        return ShowInformation(target.dicomSide
                                   ? "Det går inte att importera icke-DICOM-bilder på en DICOM-gruppflik!"
                                   : "Det går inte att importera DICOM-bilder på en icke DICOM-gruppflik!");
    // Only what this patient's archive shows: a thumbnail may also be dragged from a report.
    if (target.patient != archive_.patientNr() || !archive_.grid().find(item.id) || !mayStore(target))
        return;

    // A DICOM thumbnail is stored from LoadedFilename, a plain one from FileName. Either of the
    // two flags is enough to have the source deleted.
    const IntakeFile file{.patient = target.patient,
                          .path = target.dicomSide ? item.LoadedFilename : item.FileName,
                          .xray = item.RTGBild,
                          .eraseSource = item.RaderaOriginalBild || item.DeleteLoadedFileWhenSaved};
    // No red thumbnail is asked for on failure, since the dragged one then stays: the return comes
    // before its removal.
    if (!(target.dicomSide ? storeAsDicom(target, file, false) : storeAsFile(target, file)))
        return;
    archive_.grid().remove(item.id);
    archive_.recountTabs();
    settlePending();
}

void PanelIntake::settlePending()
{
    // The commit comes first: when it throws, the archive's modified mark is left as it was.
    guarded("Det gick inte att spara uppgifterna!", [this] {
        archive_.context().hostConnection.commit();
        // Red thumbnails that are left still wait to be stored.
        archive_.setArkivModified(archive_.redexists());
    });
}

// The try block spans the whole body, so a failure becomes a message and false, and storeFiles can
// go on to its next path.
bool PanelIntake::storeAsFile(const PanelTarget& target, const IntakeFile& file)
try {
    const GroupPanel& panel = target.panel;
    // The current tab is the grouping's own, whose number changes with the groupings that are shown.
    const int tab = std::max(0, panel.BildFlik);
    const SavedPicture saved =
        PictureStore(archive_.context())
            .SparaBildDirektTillPatient({.patient = file.patient,
                                         .source = file.path,
                                         .filing = {.categories = panel.categories(), .tab = tab},
                                         .content = {.extension = extensionFor(panel, file.path)},
                                         .operations = panel.Efterbehandling,
                                         .xray = file.xray,
                                         .eraseSource = file.eraseSource});
    AddImageToBildGrupp(target, saved.path, saved.id, QDate::currentDate());
    archive_.recountTabs();
    return true;
} catch (const std::exception& error) {
    ShowMessageText(storeFailureText("Det upstod ett fel vid sparning av bild", error));
    return false;
}

bool PanelIntake::storeAsDicom(const PanelTarget& target, const IntakeFile& file, bool redOnFailure)
{
    const GroupPanel& panel = target.panel;
    // The categories of a DICOM object are the panel's caption as text, whereas storeAsFile passes
    // the numbers from panel.categories().
    const DicomFiling filing{.modality = panel.Modality,
                             .sopclass = panel.SopKlass,
                             .kategorier = panel.Caption,
                             .studydesc = panel.StudyDesc,
                             .efterbehandling = panel.Efterbehandling,
                             .dcmserver = panel.DicomServer};
    const DicomRecord stored = dicom_.createDicomThumbNail(file, filing, redOnFailure).stored;
    if (stored)
        AddDicomImageToBildGrupp(target, stored, archive_.context().startup.dicomDateAttribute);
    return stored != nullptr;
}

} // namespace orvand
