#include "editor/commands/PrintCommand.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "editor/document/EditorDocument.h"
#include "editor/tools/AnnotationTools.h"
#include "editor/window/EditorFrame.h"
#include "imaging/pixels/Geometry.h"
#include "platform/Rounding.h"
#include "records/manager/TDicomImageManager.h"

#include <QAction>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace orvand {

namespace {

/// Returns the height of the line.
int drawLine(QPainter& painter, const QRect& area, int points, Qt::Alignment alignment, const QString& text)
{
    QFont font = painter.font();
    font.setPointSize(points);
    painter.setFont(font);
    painter.drawText(area, int(alignment | Qt::AlignTop) | Qt::TextSingleLine, text);
    return painter.fontMetrics().height();
}

/// An object of somebody who is not in the register still says whose it is.
QString patientText(const EditorDocument& document)
{
    if (const std::optional<Patient> patient = document.patient())
        return patient->getPatientData();
    return (document.attribute(tags::PatientName).replace('^', ' ') + ' ' +
            document.attribute(tags::PatientID))
        .simplified();
}

} // namespace

void PrintImagePage(QPrinter& printer, const QImage& picture, const QString& patient, const QString& date)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(TranslateText("Skrivaren tar inte emot utskriften."));
    painter.setPen(Qt::black);

    QRect free = painter.viewport();
    const int margin = roundHalfEven(free.width() / 80.0);
    free.setTop(roundHalfEven(free.height() / 100.0));
    free.setTop(free.top() + drawLine(painter, free, 14, Qt::AlignHCenter, patient));
    free.setLeft(margin);
    // The picture starts below this line, which could not be read on a dark X-ray.
    free.setTop(free.top() +
                drawLine(painter, free, 12, Qt::AlignLeft, TranslateText("Bilden tagen: ") + date));

    QRect target({}, picture.size().scaled(free.size(), Qt::KeepAspectRatio));
    target.moveCenter(free.center());
    StretchDrawBitmap(painter, target, picture);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw Error(TranslateText("Skrivaren tar inte emot utskriften."));
}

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
    const bool burn = !annotations.isEmpty() && AskYesNo("Rita ut ritobjekten på bilden?") == Answer::Yes;
    const QImage picture =
        document.CropToSelection(burn ? annotations.paintedOn(document.picture()) : document.picture());
    if (picture.isNull())
        return;
    const QString date = document.dicom() ? document.attribute(tags::StudyDate)
                                          : formatDate(document.properties().date.date());
    PrintImagePage(*printer, picture, patientText(document), date);
}

} // namespace orvand
