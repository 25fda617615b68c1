/*
 * Shows a finished report and prints a copy of its text with the margins from the window. The
 * print button calls the derived class's print, which can use printText to choose a printer, set
 * the margins and have paintPages lay out and draw the pages. Accepting and rejecting both end in
 * done, where the margins are stored unless setPrintMargins has replaced them.
 */
#include "output/textreport/TFPrintRemiss.h"

#include "core/forms/Forms.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "output/printing/PrintSystem.h"
#include "output/printing/PrinterSetting.h"
#include "output/printing/StoredPrinters.h"
#include "output/textreport/MarginsBox.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace orvand {
namespace {

const QString kFailure = "Det uppstod ett fil vid utskrift!";
/// Text shrinks to keep a table's rows on one line each, but no further than this; then it wraps.
constexpr double kSmallestScale = 0.6;

void paintPages(QPainter& painter, QPrinter& printer, QTextDocument& document)
{
    // The layout has to measure at the printer's resolution, or the text would not match the page
    // size below, which is in printer units.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    // Without a width limit, idealWidth gives the width of the longest line unwrapped.
    document.setTextWidth(-1);
    const double millimetre = printer.resolution() / 25.4;
    // With 4000 units across, a millimetre of 24 and an ideal width of 4976, the scale is 4000 /
    // 5000 = 0.8. A width of 9976 would give 0.4 and is held at 0.6, and a narrow text is not
    // enlarged.
    const double scale =
        std::clamp(printer.width() / (document.idealWidth() + millimetre), kSmallestScale, 1.0);
    // The page grows by what the drawing shrinks: at 0.8 the text is laid out 5000 units wide and
    // fills the 4000 again.
    const QSizeF page = QSizeF(printer.width(), printer.height()) / scale;
    document.setPageSize(page);

    // A page number of 0 means that no range was chosen, so all pages are printed. A last page
    // beyond the end is cut to the page count.
    const int first = std::max(1, printer.fromPage());
    const int last =
        printer.toPage() > 0 ? std::min(printer.toPage(), document.pageCount()) : document.pageCount();
    for (int number = first; number <= last; ++number) {
        if (number > first)
            printer.newPage();
        const QRectF area(QPointF(0, (number - 1) * page.height()), page);
        // The shift is in document units and acts before the scaling, so page 3 of height 1000
        // moves up by 2000. The whole transform is set anew for each page.
        painter.setTransform(QTransform::fromScale(scale, scale).translate(0, -area.top()));
        painter.setClipRect(area);
        QAbstractTextDocumentLayout::PaintContext part;
        // The neighbouring pages' lines touch the edges, and would be sent along unseen.
        part.clip = area.adjusted(0, millimetre, 0, -millimetre);
        part.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, part);
    }
}

} // namespace

TFPrintRemiss::TFPrintRemiss(ModuleContext& context, QWidget* parent)
    : QDialog(parent), context_(context), text_(new QTextEdit),
      margins_(new MarginsBox("Marginaler (mm)", "PrintMargins", "", {25, 25, 25, 25}))
{
    setWindowTitle("Skriv ut remiss");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    text_->setObjectName("reportText");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QTextEdit::NoWrap);

    auto* printButton = new QPushButton(themeIcon("document-print"), "Skriv ut");
    printButton->setObjectName("printButton");
    connect(printButton, &QPushButton::clicked, this, [this] {
        if (guardedValue(kFailure, false, [this] { return print(); }) && settings::closePreview.isOn())
            accept();
    });
    auto* closeButton = new QPushButton("&Återgå");
    closeButton->setObjectName("closeButton");
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(text_, 1);
    auto* bottom = new QHBoxLayout;
    column->addLayout(bottom);
    bottom->addWidget(margins_);
    bottom->addStretch();
    bottom->addWidget(printButton, 0, Qt::AlignBottom);
    bottom->addWidget(closeButton, 0, Qt::AlignBottom);
    resize(screen()->availableSize() * 0.85);
}

void TFPrintRemiss::setPrintMargins(const QMargins& margins)
{
    margins_->setMargins(margins);
    remembersMargins_ = false;
}

bool TFPrintRemiss::printText(const QString& jobName, bool withDialog, const std::function<void()>& confirmed)
{
    return guardedValue(kFailure, false, [&] {
        PrintSystem& system = PrintSystem::current();
        const std::unique_ptr<QPrinter> printer = LoadPrinterSettingFile(context_, kStandardPrinter);
        // A report can be printed without being shown; the dialog then belongs to the parent.
        QWidget* owner = isVisible() ? this : parentWidget();
        if (!(withDialog ? system.showPrintDialog(*printer, owner)
                         : system.ensureDestination(*printer, owner)))
            return false;
        if (confirmed)
            confirmed();
        const ProgressScope progress(windowTitle(), TranslateText("Skriver ut, vänta..."));
        // The margins decide the printable width and height that paintPages reads, so they are set
        // before it runs.
        setPrinterMargins(*printer, margins_->margins());
        // paintPages changes the wrapping, margin, page size and paint device, which must not
        // reach the document on the screen.
        const std::unique_ptr<QTextDocument> copy(text_->document()->clone());
        printJob(*printer, jobName, [&](QPainter& painter) { paintPages(painter, *printer, *copy); });
        return true;
    });
}

void TFPrintRemiss::done(int result)
{
    if (remembersMargins_)
        margins_->store();
    QDialog::done(result);
}

void TFPrintRemiss::hideMargins()
{
    margins_->hide();
}

} // namespace orvand
