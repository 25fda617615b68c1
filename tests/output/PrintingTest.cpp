/*
 * Prints pictures and reports to PDF and reads the pages back as pixels and text. Each test
 * picture has one plain colour from kColours, so cellsOf can turn a page into a string that tells
 * which picture lies where. The fixture's printer captures what printBilder, the group menus and
 * the report dialog send, and supplies the user's answer to the print dialog.
 */
#include "core/patients/Patient.h"
#include "core/settings/Settings.h"
#include "output/OutputCommands.h"
#include "output/groups/GroupOutputMenus.h"
#include "output/textreport/TFPrintRemiss.h"
#include "output/textreport/Trapportfrm.h"
#include "platform/files/Files.h"
#include "support/core/Widgets.h"
#include "support/output/OutputSite.h"
#include "support/output/PdfPrinter.h"

#include <QCheckBox>
#include <QMenu>
#include <QSpinBox>
#include <QTextEdit>

namespace orvand {
namespace {

const QList<QColor> kColours{Qt::red,     Qt::green,  Qt::blue,    Qt::cyan,
                             Qt::magenta, Qt::yellow, Qt::darkRed, Qt::darkBlue};

/// For each cell of the grid, the index of the colour in its middle, or "-".
QString cellsOf(const QImage& page, int columns, int rows)
{
    // Cells are taken row by row and sampled in the middle: in a 2 x 3 grid, index 3 is the second
    // cell of the second row, at 1.5/2 of the width and 1.5/3 of the height. A colour may be off
    // by less than 20 over its three channels; red and dark red are 127 apart, so two colours
    // cannot both fit.
    QString cells;
    for (int index = 0; index < columns * rows; ++index) {
        const QColor seen = page.pixelColor(page.width() * (index % columns + 0.5) / columns,
                                            page.height() * (index / columns + 0.5) / rows);
        const auto found = std::ranges::find_if(kColours, [&](const QColor& colour) {
            return std::abs(colour.red() - seen.red()) + std::abs(colour.green() - seen.green()) +
                       std::abs(colour.blue() - seen.blue()) <
                   20;
        });
        cells += found == kColours.end() ? "-" : QString::number(found - kColours.begin());
    }
    return cells;
}

class Printing : public OutputSite {
public:
    // After eight pictures the colours start again, so the ninth is red like the first.
    OutputItems coloured(int count)
    {
        OutputItems items;
        for (int index = 0; index < count; ++index)
            items.push_back(fileItem(kColours[index % kColours.size()]));
        return items;
    }

    PdfPrinter printer;
};

TEST_F(Printing, TheGridFollowsTheCountOnPaperAndInThePreview)
{
    const OutputItems all = coloured(8);
    // Count, columns, rows and the cells expected. Five pictures take a 2 x 3 grid and leave its
    // last cell white, which reads as "-".
    const std::tuple<int, int, int, QString> cases[] = {
        {1, 1, 1, "0"}, {3, 1, 3, "012"}, {4, 2, 2, "0123"}, {5, 2, 3, "01234-"}, {7, 2, 4, "0123456-"}};
    for (const auto& [count, columns, rows, expected] : cases) {
        const OutputItems items(all.begin(), all.begin() + count);
        printBilder(context, items, nullptr);
        EXPECT_EQ(printer.info("Pages"), "1");
        EXPECT_EQ(cellsOf(printer.page(), columns, rows), expected);
        EXPECT_EQ(printer.text().count("Bilden tagen: 2024-05-06"), count);

        QImage preview;
        const OnNextDialog dialog([&](QDialog& window) { preview = window.grab().toImage(); });
        previewBilder(context, items, nullptr);
        EXPECT_EQ(cellsOf(preview, columns, rows), expected);
        EXPECT_NEAR(double(preview.height()) / preview.width(), 297.0 / 210, 0.03);
    }
    EXPECT_TRUE(printer.text().contains(loadPatient(db, patient)->getPatientData()));
}

TEST_F(Printing, PicturesThatCannotBeHadLeaveNoGap)
{
    OutputItems items = coloured(4);
    QFile::remove(items[0].path);
    replaceFile(items[1].path, "damaged");
    items.push_back(dicomItem());
    items.push_back(lostDicomItem());
    printBilder(context, items, nullptr);

    // Six pictures were asked for and three can be printed, yet the page still has the 2 x 3 grid
    // of six. The first two are lost, so pictures 2 and 3 move up into the first row.
    EXPECT_EQ(cellsOf(printer.page(), 2, 3).left(2), "23");
    EXPECT_EQ(printer.text().count("Bilden tagen"), 3);
    EXPECT_TRUE(printer.text().contains("Bilden tagen: 20240506"));
    EXPECT_EQ(prompts.texts().filter("Det uppstod ett fil vid utskrift!").size(), 2);
}

TEST_F(Printing, RefusalsSendNothingAndAFailedJobIsReported)
{
    printBilder(context, {}, nullptr);
    EXPECT_TRUE(prompts.lastText().startsWith("Du har inte markerat några bilder att skriva ut!"));
    printBilder(context, OutputItems(9, fileItem()), nullptr);
    EXPECT_EQ(prompts.lastText(), "Max 8 bilder kan skrivas ut på en gång!");

    printer.installed.clear();
    printer.user = [](QPrinter&) { return false; };
    printBilder(context, coloured(1), nullptr);
    EXPECT_FALSE(printer.hasPrinted());

    printer.installed = {"Kontor"};
    // The folder does not exist, so the PDF cannot be written, which plays the part of a printer
    // that turns the job down.
    printer.file = outbox + "no/such/folder.pdf";
    printBilder(context, coloured(1), nullptr);
    EXPECT_TRUE(prompts.lastText().endsWith("Skrivaren tog inte emot utskriften."));
}

TEST_F(Printing, ALargeGroupPrintsItsFirstEightWithoutComplaint)
{
    // The ninth and tenth pictures have colours 0 and 1 again, so a page made from the last eight
    // would read "23456701". Nine pictures given straight to printBilder are refused with a
    // message, whereas the menu shortens the list silently.
    std::vector<Thumbnail> group;
    for (const OutputItem& item : coloured(10))
        group.push_back({.FileName = item.path});
    QMenu menu;
    addGroupOutputMenus(menu, context, patient,
                        {[&] { return group; }, [&] { return std::vector{group[2]}; }}, nullptr);

    click(menu, "printThisGroup");
    EXPECT_EQ(cellsOf(printer.page(), 2, 4), "01234567");
    click(menu, "printAllVisible");
    EXPECT_EQ(cellsOf(printer.page(), 1, 1), "2");
    EXPECT_TRUE(printer.text().contains("Karin Åberg"));
    EXPECT_TRUE(prompts.texts().isEmpty());
}

struct Options : Trapportfrm {
    Options() : Trapportfrm("options", nullptr) {}
    void createReport() override {}
    using Trapportfrm::margins;
};

struct Report : TFPrintRemiss {
    explicit Report(ModuleContext& context) : TFPrintRemiss(context, nullptr) {}
    bool print() override
    {
        // The callback runs once the user has confirmed, so a cancelled print dialog leaves the
        // count at 0.
        return printText("Lista", true, [this] { ++confirmed; });
    }
    int confirmed = 0;
};

TEST_F(Printing, ReportOptionsAreRemembered)
{
    Options first;
    EXPECT_EQ(first.margins(), QMargins(100, 100, 1, 1));
    EXPECT_FALSE(child<QCheckBox>(first, "cbPrintDialog").isEnabled());
    click(first, "cbPreview");
    click(first, "cbPrintDialog");
    child<QSpinBox>(first, "SpinTop").setValue(12);
    // The form is left by its cancel button and is still alive when the second one is made, so the
    // options are stored without an OK and without waiting for the destructor.
    click(first, "cancelButton");

    const Options second;
    EXPECT_EQ(ReadSetting("options", "TopMargin"), "12");
    EXPECT_EQ(second.margins(), QMargins(100, 12, 1, 1));
    EXPECT_TRUE(child<QCheckBox>(second, "cbPrintDialog").isEnabled());
    EXPECT_FALSE(child<QCheckBox>(second, "cbPrintDialog").isChecked());
}

TEST_F(Printing, AReportPrintsEveryLineOnceWithinItsMargins)
{
    // A margin that is not a number must not be read as 0: the page keeps 25 mm on the left.
    WriteSetting("PrintMargins", "Left", "letters");
    WriteSetting("Miscellaneous", "ClosePreview", "1");
    Report report(context);
    report.text().setFont(QFont("Courier New", 10));
    for (int line = 0; line < 200; ++line)
        report.text().append(QString("rad%1. %2 slut").arg(line).arg(QString(85, 'x')));

    printer.user = [](QPrinter&) { return false; };
    click(report, "printButton");
    EXPECT_EQ(report.confirmed, 0);
    printer.user = [](QPrinter&) { return true; };
    click(report, "printButton");
    EXPECT_EQ(report.confirmed, 1);
    EXPECT_EQ(report.result(), QDialog::Accepted);

    EXPECT_EQ(printer.info("Title"), "Lista");
    EXPECT_GT(printer.info("Pages").toInt(), 1);
    // A match needs a line's number, all 85 letters and its end, so a line lost, cut or doubled at
    // a page break changes the count.
    EXPECT_EQ(printer.text().count(QRegularExpression(R"(rad\d+\. +x{85} +slut)")), 200);
    // 25 / 25.4 x 72 is 70.9, so a strip 68 points wide has to be white. It is converted first
    // because images in different formats do not compare equal.
    const QImage margin = printer.page().copy(0, 0, 68, 800).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(margin == plainPicture(Qt::white, margin.size())) << "25 mm are 71 points";
}

} // namespace
} // namespace orvand
