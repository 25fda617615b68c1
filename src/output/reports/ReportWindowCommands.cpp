// The report window's menu and output buttons.

#include "archive/Archive.h"
#include "archive/commands/Analyses.h"
#include "core/context/ModuleContext.h"
#include "core/log/EventLog.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "output/OutputCommands.h"
#include "output/export/ExportFolder.h"
#include "output/reports/DicomOwners.h"
#include "output/reports/ReportWindow.h"
#include "platform/files/Files.h"
#include "platform/process/Programs.h"
#include "records/dicom/DicomImageData.h"
#include "records/store/StoredFiles.h"

#include <QMenu>

namespace orvand {
namespace {

// The action belongs to the menu and goes with it. The connection keeps a copy of run, so whatever
// run refers to must live as long as the menu, not just until the caller returns.
QAction* addCommand(QMenu& menu, const char* name, const QString& caption, const std::function<void()>& run)
{
    QAction* action = menu.addAction(caption);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, action,
                     [run] { guarded("Följande fel har uppstått: ", run); });
    return action;
}

/// Anonymous, so that the page looks up nothing more.
HtmlPerson lockedPerson()
{
    return {"(Låst) (Låst)", "########-####", "(Låst)", "########", "(Låst)", true};
}

} // namespace

void ReportWindow::showMenu(const ReportHit& hit, const QPoint& position)
{
    // popup() returns at once, so a menu cannot be deleted at the end of this function. It stays
    // until the next one is asked for.
    delete findChild<QMenu*>("reportMenu");
    auto& menu = *new QMenu(this);
    menu.setObjectName("reportMenu");
    // The commands run after this function has returned, when hit may have been erased from hits_,
    // so they capture a copy.
    const Thumbnail item = hit.thumbnail;
    // For a locked hit the commands that would lead to the patient stay visible but cannot be
    // chosen.
    addCommand(menu, "switchPatient", TranslateText("Byt till denna patient"), [this, item] {
        switchPatient(item);
    })->setDisabled(hit.locked);
    addCommand(menu, "compareMarked", TranslateText("Jämför markerade bilder..."),
               [this] { compareMarked(); });
    addCommand(menu, "openInVexa", TranslateText("Öppna i Vexa"), [this, item] {
        openInCephalometry(item, 0, 0);
    })->setDisabled(hit.locked);
    if (item.marker == Marker::Analysed)
        addAnalyses(menu, item);
    menu.addSeparator();
    addCommand(menu, "removeMarked", TranslateText("Radera markerade"), [this] { removeMarked(); });
    menu.popup(position);
}

// A failed lookup is logged and not shown to the user; the menu still opens, without the submenu.
void ReportWindow::addAnalyses(QMenu& menu, const Thumbnail& item)
try {
    const QList<PictureAnalysis> analyses = analysesOf(context_.hostConnection, item.PatientNr, item);
    if (analyses.isEmpty())
        return;
    QMenu& submenu = *menu.addMenu(TranslateText("Öppna analys"));
    // A single & in a menu text marks a shortcut key, so "A & B" becomes "A && B" to be shown as
    // written.
    for (const PictureAnalysis& analysis : analyses)
        addCommand(submenu, "analysis", QString(analysis.caption).replace('&', "&&"),
                   [this, item, analysis] { openInCephalometry(item, analysis.number, analysis.prognosis); });
} catch (const std::exception& error) {
    logFailure("ReportWindow", 0, errorText(error));
}

// The hit is taken by value, because removeWhere() erases from hits_, where the callers'
// references point, while item is still in use.
void ReportWindow::openHit(ReportHit hit)
{
    if (hit.locked)
        return ShowInformation("Bild låst");
    const Thumbnail& item = hit.thumbnail;
    const EditorOutcome outcome =
        guardedValue("Det gick inte att visa bilden!", EditorOutcome::NotShown,
                     [&] { return ShowEditor(archive_.hooks().createEditor, item); });
    // Compares file name and image data instead of the id, so that other hits of the same picture
    // go too.
    if (outcome == EditorOutcome::Deleted)
        removeWhere([&](const Thumbnail& shown) {
            return shown.FileName == item.FileName && shown.ImageData == item.ImageData;
        });
    else if (outcome == EditorOutcome::Saved)
        grid_->change(item.id);
    else
        return;
    // The edited picture belongs to the patient who is active in the archive, so the archive is
    // told. A PatientNr of 0 is kept out, since it names no patient.
    if (item.PatientNr > 0 && item.PatientNr == archive_.patientNr())
        archive_.PageControl3Change();
}

/// 0, after a message, unless the picture is exactly one patient's.
int ReportWindow::patientOf(const Thumbnail& item) const
{
    if (item.kind != ThumbnailKind::Dicom)
        return item.PatientNr;
    // The PatientID is looked up again, because a PatientNr of 0 does not tell an unknown patient
    // from an ambiguous one, and the two need different messages. Two owners give a message with
    // the number 2 and the result 0.
    const QString id = OutputItem::of(item).record->text(tags::PatientID);
    const QList<int> owners = DicomOwners(context_.hostConnection, {}, {id}).patientsWith(id);
    if (owners.isEmpty())
        ShowInformation("Patienten finns ej i Orvand");
    else if (owners.size() > 1)
        ShowMessageText(TranslateText("Det finns ") + QString::number(owners.size()) +
                        TranslateText(" pat med sökt persnr"));
    return owners.size() == 1 ? owners.first() : 0;
}

void ReportWindow::switchPatient(const Thumbnail& item)
{
    const int patient = patientOf(item);
    // No switch is requested when the patient is already active. If the archive turns the switch
    // down, the window stays open.
    if (patient > 0 && (patient == archive_.patientNr() || archive_.switchToPatient(patient)))
        accept();
}

// A stored picture is passed on with its LopNr and file name, a DICOM object with -1 and its SOP
// instance UID. When patientOf() gives 0, nothing is opened.
void ReportWindow::openInCephalometry(const Thumbnail& item, int analysis, int prognosis)
{
    const bool dicom = item.kind == ThumbnailKind::Dicom;
    if (const int patient = patientOf(item))
        context_.host.OpenBildiVexa(patient, dicom ? -1 : item.LopNr,
                                    dicom ? item.sopInstanceUid() : item.FileName, analysis, prognosis);
}

void ReportWindow::compareMarked()
{
    std::vector<Thumbnail> marked = grid_->selection();
    // The ids come from the grid itself, so find() has a hit for each of them.
    std::erase_if(marked, [this](const Thumbnail& item) { return find(item.id)->locked; });
    JamforBilder(context_, outputItems(marked), this);
}

void ReportWindow::showSlides()
{
    // Files that are not pictures are left out with a hint, and the show runs with the rest. It is
    // called off only when nothing remains.
    OutputItems slides;
    for (const ReportHit& hit : hits_) {
        const Thumbnail& item = hit.thumbnail;
        if (item.kind == ThumbnailKind::Dicom || item.isPictureFile())
            slides.push_back(OutputItem::of(item));
        else
            ShowInfoHint(fileNameOf(item.FileName) + ' ' + TranslateText("kan inte visas i bildspelet."),
                         mapToGlobal(QPoint(width() / 2, 100)));
    }
    if (slides.empty())
        return ShowInformation("Inga bilder att visa i bildspel!");
    ShowSlideShow(slides, this);
}

void ReportWindow::exportHtml()
{
    if (hits_.empty())
        return ShowInformation("Inga bilder att exportera!");
    const std::optional<QString> folder = chooseExportFolder(context_, style_.folderTitle);
    if (!folder)
        return;
    // The pages are gathered before any writing starts, so a personOf() that throws leaves no
    // half-written book. The inner scope closes the progress display before writeHtmlBook() is
    // called.
    std::vector<HtmlPage> pages;
    {
        const ProgressScope progress(TranslateText(style_.exportCaption), TranslateText(style_.exportStatus));
        // A locked hit gets the fixed texts here, which keeps personOf() from being asked about
        // her.
        for (const ReportHit& hit : hits_)
            pages.push_back(
                {OutputItem::of(hit.thumbnail), hit.locked ? lockedPerson() : provider_->personOf(hit)});
    }
    if (writeHtmlBook(context_.hostConnection, *folder, pages) > 0)
        shellOpen(*folder);
}

void ReportWindow::copy()
{
    if (hits_.empty())
        return ShowInformation("Inga bilder att exportera!");
    provider_->copy(hits_);
}

void ReportWindow::saveList()
{
    const auto path = chooseFileToSave({.filter = TranslateText("Text-filer (*.txt);;Alla filer (*)"),
                                        .start = TranslateText("Bildrapport från Orvand.txt"),
                                        .defaultSuffix = "txt"});
    if (!path)
        return;
    // One line for each hit, in the order of the list. A report without hits gives an empty text.
    QString text;
    for (const ReportHit& hit : hits_)
        text += hit.line + '\n';
    replaceOwnFile(*path, text.toUtf8());
}

} // namespace orvand
