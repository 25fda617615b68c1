/*
 * Sends print jobs to one PDF in a scratch folder and reads back its text, properties and first
 * page with poppler's tools. A job must be finished before the reading methods are of use.
 */
#include "support/output/PdfPrinter.h"

#include "support/platform/Testing.h"

#include <QFile>

namespace orvand {

PdfPrinter::PdfPrinter() : file(scratchFolder() + "/job.pdf") {}

bool PdfPrinter::hasPrinted() const
{
    return QFile::exists(file);
}

QString PdfPrinter::text() const
{
    return QString::fromUtf8(runTool("pdftotext", {"-layout", file, "-"}));
}

QString PdfPrinter::info(const QString& heading) const
{
    // The added newline lets a heading on the first line match as well. "Pages:   2" gives "2",
    // and an absent heading gives an empty string.
    const QString report = '\n' + QString::fromUtf8(runTool("pdfinfo", {file}));
    return report.section('\n' + heading + ':', 1).section('\n', 0, 0).trimmed();
}

QImage PdfPrinter::page() const
{
    return QImage::fromData(runTool("pdftoppm", {"-r", "72", "-png", "-singlefile", file}));
}

std::unique_ptr<QPrinter> PdfPrinter::open(const QString& name)
{
    chosen = name.isEmpty() ? installed.value(0) : name;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

bool PdfPrinter::showPrintDialog(QPrinter& printer, QWidget*, Purpose)
{
    return user(printer);
}

} // namespace orvand
