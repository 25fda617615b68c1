/*
 * Prints the open picture, or the selected part of it, on one page with the patient and a date.
 * print gets a printer, asks about the annotations, builds the picture and hands it to
 * PrintImagePage. That function throws if printing fails, and the command's guard receives the
 * error. A cancelled printer dialog or an empty picture ends the job quietly.
 */
#include "editor/commands/PrintCommand.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "editor/document/EditorDocument.h"
#include "editor/tools/AnnotationTools.h"
#include "editor/window/EditorFrame.h"
#include "imaging/pages/PicturePage.h"
#include "records/manager/TDicomImageManager.h"

#include <QAction>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace orvand {

namespace {

/// An object of somebody who is not in the register still says whose it is.
QString patientText(const EditorDocument& document)
{
    if (const std::optional<Patient> patient = document.patient())
        return patient->getPatientData();
    // DICOM separates the parts of a name with ^. The name "A^B^" and the ID "12" give "A B 12",
    // as simplified removes the surplus spaces.
    return (document.attribute(tags::PatientName).replace('^', ' ') + ' ' +
            document.attribute(tags::PatientID))
        .simplified();
}

void PrintImagePage(QPrinter& printer, const PicturePage& page)
{
    QPainter painter;
    if (painter.begin(&printer))
        page.paint(painter, {painter.viewport().size(), double(printer.resolution())});
    // A failed begin leaves the painter inactive, so it ends up here as well. end is called
    // explicitly because its result matters; the destructor would drop it.
    if (!painter.isActive() || !painter.end() || printer.printerState() == QPrinter::Error)
        throw Error(TranslateText("Skrivaren tar inte emot utskriften."));
}

} // namespace

PrintCommand::PrintCommand(EditorFrame& frame) : frame_(frame)
{
    QAction* action = frame.addCommand(EditorPlace::Print, "Skrivut1", "S&kriv ut", [this] {
        guarded("Det uppstod ett fel vid utskrift!", [this] { print(); });
    });
    connect(&frame.document(), &EditorDocument::loaded, this,
            [&frame, action] { action->setEnabled(!frame.document().isPlaceholder()); });
}

std::unique_ptr<QPrinter> PrintCommand::openPrinter() const
{
    // A function set in the image manager replaces the print dialog. Null from either way means
    // that nothing is printed.
    if (const auto& open = frame_.imageManager().openEditorPrinter)
        return open(&frame_.dialog());
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrintDialog(printer.get(), &frame_.dialog()).exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

void PrintCommand::print()
{
    frame_.annotationTools().useTool(DrawingTool::Pointer);
    const std::unique_ptr<QPrinter> printer = openPrinter();
    if (!printer)
        return;

    const EditorDocument& document = frame_.document();
    const AnnotationList& annotations = document.layer().objects();
    // Asked only once there is a printer, so cancelling the dialog spares the user the question.
    const bool burn = !annotations.isEmpty() && AskYesNo("Rita ut ritobjekten på bilden?") == Answer::Yes;
    // The annotations are painted on the full picture before it is cropped, so they keep their
    // places and those outside the selection are cut off.
    const QImage picture =
        document.CropToSelection(burn ? annotations.paintedOn(document.picture()) : document.picture());
    if (picture.isNull())
        return;
    // A DICOM object is dated by its study, any other picture by the date in its properties.
    const QString date = document.dicom() ? document.attribute(tags::StudyDate)
                                          : formatDate(document.properties().date.date());
    PrintImagePage(*printer, {.header = patientText(document), .cells = 1, .pictures = {{picture, date}}});
}

} // namespace orvand
