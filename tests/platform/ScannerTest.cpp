/*
 * Scans pages from a test scanner whose options choose the picture, the frame layout and the order
 * of passes, then checks the resulting image. The same page must come out whichever way the frames
 * arrive. A recorder rebuilds the page from the rows reported during the scan, for comparison with
 * the image returned at the end.
 */
#include "platform/devices/Scanner.h"

#include "support/platform/TestScanner.h"
#include "support/platform/Testing.h"

#include <gmock/gmock.h>

namespace orvand {
namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Selects the test scanner, applies the options in the order listed and scans one page. The
// drivers are created before the scanner and so outlive it. A refused option is recorded as a
// failure, but the scan still goes ahead.
QImage scanWith(const Values& values, PageRows* rows = nullptr)
{
    const QString name = useTestScanner();
    const ScannerDrivers drivers;
    Scanner scanner(findScanner(name).value());
    for (const auto& [option, value] : values)
        EXPECT_TRUE(scanner.set(option, value)) << option.toStdString();
    return scanner.scan(false, rows);
}

/// Keeps what it is told of a page while it is scanned.
class RowRecorder final : public PageRows {
public:
    void pageStarted(QSize size, QImage::Format format) noexcept override
    {
        ++starts;
        announced = size;
        page = QImage(size, format);
        page.fill(0);
    }
    void rowsArrived(const QImage& rows, int first, int count) noexcept override
    {
        // Rows must follow on without gaps or repeats: after first 10 and count 5, the next call
        // has to start at 15. Once this turns false it stays false, and nothing more is copied,
        // which also keeps the copy within the page.
        inOrder =
            inOrder && first == next && rows.format() == page.format() && first + count <= page.height();
        if (!inOrder)
            return;
        // The row number indexes both images, so the image passed in is laid out like the whole
        // page and not like the new part alone.
        for (int y = first; y < first + count; ++y)
            std::copy_n(rows.constScanLine(y), page.bytesPerLine(), page.scanLine(y));
        next = first + count;
    }

    int starts = 0;
    QSize announced;
    QImage page;
    bool inOrder = true;
    int next = 0;
};

TEST(Scanner, EveryFrameLayoutGivesTheSameGrid)
{
    const Values layouts[] = {
        {{"mode", "Gray"}, {"depth", 1}},     {{"mode", "Gray"}, {"depth", 8}},
        {{"mode", "Gray"}, {"depth", 16}},    {{"mode", "Color"}, {"depth", 1}},
        {{"mode", "Color"}, {"depth", 16}},   {{"mode", "Color"}, {"three-pass", true}},
        {{"mode", "Color"}, {"ppl-loss", 7}},
    };
    for (const Values& layout : layouts) {
        // The distance from the start of the array is the index of the layout, which names the
        // failing case.
        SCOPED_TRACE(&layout - layouts);
        // Squares of 10 mm, the first one white.
        const QImage page = scanWith(layout + Values{{"test-picture", "Grid"}, {"resolution", 254}});
        // At 254 dots per inch a millimetre is 10 pixels, so a square is 100 pixels wide and 1000
        // rows are 100 mm. The points below lie in the middle of squares: (650, 950) is column 6,
        // row 9, and as 6 + 9 is odd, it is black.
        EXPECT_NEAR(page.height(), 1000, 1);
        EXPECT_EQ(page.dotsPerMeterX(), 10000);
        EXPECT_EQ(page.pixel(50, 50), qRgb(255, 255, 255));
        EXPECT_EQ(page.pixel(150, 50), qRgb(0, 0, 0));
        EXPECT_EQ(page.pixel(650, 950), qRgb(0, 0, 0));
    }
}

TEST(Scanner, ColoursKeepTheirPlacesWhateverTheOrderOfThePasses)
{
    const QImage onePass = scanWith({{"mode", "Color"}});
    EXPECT_FALSE(onePass.allGray());
    EXPECT_EQ(scanWith({{"mode", "Color"}, {"three-pass", true}, {"three-pass-order", "GBR"}}), onePass);
}

TEST(Scanner, APageOfUnknownLengthIsReadToItsEnd)
{
    // The expected height comes to about 334.6 rows, so one row either way is accepted.
    EXPECT_NEAR(scanWith({{"hand-scanner", true}}).height(), 170 * 50 / 25.4, 1);
}

TEST(Scanner, APageIsToldRowByRowWhileItIsScanned)
{
    const struct {
        const char* what;
        Values values;
        QImage::Format format;
        bool told;
    } cases[] = {
        {"grey", {{"mode", "Gray"}, {"test-picture", "Grid"}}, QImage::Format_Grayscale8, true},
        {"colour", {{"mode", "Color"}}, QImage::Format_RGB32, true},
        // Only a page whose length is known comes in parts; any other comes whole.
        {"of unknown length", {{"mode", "Gray"}, {"hand-scanner", true}}, QImage::Format_Grayscale8, false},
    };
    for (const auto& [what, values, format, told] : cases) {
        SCOPED_TRACE(what);
        RowRecorder recorder;
        const QImage page = scanWith(values, &recorder);
        EXPECT_EQ(page.format(), format);
        EXPECT_EQ(recorder.starts, told ? 1 : 0);
        // Without a started page the recorder holds an empty image, and the comparisons below
        // would not apply.
        if (!told)
            continue;
        EXPECT_EQ(recorder.page.format(), format);
        EXPECT_EQ(recorder.announced, page.size());
        EXPECT_TRUE(recorder.inOrder);
        EXPECT_EQ(recorder.next, page.height());
        EXPECT_EQ(recorder.page, page);
    }
}

TEST(Scanner, TransferBuffersHoldWholeRows)
{
    const ScanFormat format{.width = 33, .height = 402, .bitsPerPixel = 24};
    // A row of 33 pixels at 24 bits takes 99 bytes, padded to 100. A minimum of 10001 bytes is
    // rounded up to 101 rows, a maximum of 999 down to 9, and -1 sets no maximum.
    EXPECT_EQ(transferBufferSize(format, 0, -1), 100 * 100);
    EXPECT_EQ(transferBufferSize(format, 10001, -1), 101 * 100);
    EXPECT_EQ(transferBufferSize(format, 0, 999), 9 * 100);
    // Even a format without any size must give a buffer that is not empty.
    EXPECT_GT(transferBufferSize({}, 0, -1), 0);
}

} // namespace
} // namespace orvand
