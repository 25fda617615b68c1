#pragma once
// Stands in for the desktop's printers for as long as it lives: every job goes to one PDF file, which is
// read back with poppler.

#include "output/printing/PrintSystem.h"

#include <QImage>

namespace orvand {

class PdfPrinter : public PrintSystem {
public:
    PdfPrinter();

    bool hasPrinted() const;
    QString text() const;
    /// What pdfinfo says under a heading such as "Pages", "Page size" or "Title".
    QString info(const QString& heading) const;
    /// The first page at 72 dots per inch.
    QImage page() const;

    QStringList printerNames() const override { return installed; }
    std::unique_ptr<QPrinter> open(const QString& name) override;
    QString nameOf(const QPrinter&) const override { return chosen; }
    bool showPrintDialog(QPrinter& printer, QWidget*, Purpose) override;
    bool showPageSetup(QPrinter&, QWidget*) override { return true; }

    QString file;
    /// The first is the default printer, and every one starts with upright A4.
    QStringList installed{"Kontor", "Foto"};
    /// The printer that was opened last; `user` may choose another.
    QString chosen;
    /// Acts in the print dialog; false cancels it.
    std::function<bool(QPrinter&)> user = [](QPrinter&) { return true; };
};

} // namespace orvand
