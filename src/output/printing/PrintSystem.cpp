/*
 * Gives access to printers and print dialogs through one current object that can be replaced. Each
 * instance puts itself on top when constructed and restores its predecessor when destroyed, and
 * `current` makes a desktop instance if there is none. A printer is opened by name, may be changed
 * in a dialog and is then handed to `printJob`, which runs the painting and checks the outcome.
 */
#include "output/printing/PrintSystem.h"

#include "core/translation/Translation.h"
#include "output/printing/ShownLayout.h"
#include "platform/Error.h"

#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>

#include <utility>

namespace orvand {

namespace {
// The top of a stack that is linked through `previous_`.
PrintSystem* newest = nullptr;
}

PrintSystem::PrintSystem() : previous_(std::exchange(newest, this)) {}

PrintSystem::~PrintSystem()
{
    // Correct only when instances die in the reverse order of their creation. Otherwise `newest`
    // could point to one that is gone.
    newest = previous_;
}

PrintSystem& PrintSystem::current()
{
    if (!newest) {
        // Its constructor sets `newest`, so later calls skip this branch.
        static PrintSystem desktop;
        return desktop;
    }
    return *newest;
}

QStringList PrintSystem::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

std::unique_ptr<QPrinter> PrintSystem::open(const QString& name)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!name.isEmpty())
        printer->setPrinterName(name);
    // Choosing the paper makes Qt ask the printer which edges it cannot print on.
    printer->setPageSize(printer->pageLayout().pageSize());
    return printer;
}

QString PrintSystem::nameOf(const QPrinter& printer) const
{
    return printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
}

bool PrintSystem::showPrintDialog(QPrinter& printer, QWidget* parent, Purpose purpose)
{
    // Name and layout are noted before the dialog exists, because it works on the printer itself.
    const QString openedFor = printer.printerName();
    const QPageLayout layout = printer.pageLayout();
    QPrintDialog dialog(&printer, parent);
    const ShownLayout paper(dialog, layout);
    if (purpose == Purpose::ChooseOnly) {
        dialog.setWindowTitle(TranslateText("Välj skrivare"));
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        // A dialog without such a button box or OK button keeps its own text.
        if (QPushButton* confirm = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
            confirm->setText(TranslateText("OK"));
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    paper.keepUnlessShown(printer, openedFor);
    return true;
}

bool PrintSystem::showPageSetup(QPrinter& printer, QWidget* parent)
{
    const QPageLayout layout = printer.pageLayout();
    QPageSetupDialog dialog(&printer, parent);
    const ShownLayout paper(dialog, layout);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintSystem::ensureDestination(QPrinter& printer, QWidget* parent)
{
    // An empty name means output to a file or no printer at all, and both lead to the dialog.
    return !nameOf(printer).isEmpty() || showPrintDialog(printer, parent);
}

void printJob(QPrinter& printer, const QString& jobName, const std::function<void(QPainter&)>& paint)
{
    printer.setDocName(jobName);
    QPainter painter;
    if (painter.begin(&printer)) {
        paint(painter);
        // Painting may go well and the job still fail, so the closing and the printer's state are
        // checked too. Either failure falls through to the throw, as does a painter that cannot
        // begin.
        if (painter.end() && printer.printerState() != QPrinter::Error)
            return;
    }
    throw Error(TranslateText("Skrivaren tog inte emot utskriften."));
}

} // namespace orvand
