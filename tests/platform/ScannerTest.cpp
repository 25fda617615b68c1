#include "platform/devices/Scanner.h"

#include "support/platform/TestScanner.h"
#include "support/platform/Testing.h"

#include <gmock/gmock.h>

namespace orvand {
namespace {

using Values = QList<std::pair<QString, QVariant>>;

QImage scanWith(const Values& values)
{
    const QString name = useTestScanner();
    const ScannerDrivers drivers;
    Scanner scanner(findScanner(name).value());
    for (const auto& [option, value] : values)
        EXPECT_TRUE(scanner.set(option, value)) << option.toStdString();
    return scanner.scan(false);
}

TEST(Scanner, EveryFrameLayoutGivesTheSameGrid)
{
    const Values layouts[] = {
        {{"mode", "Gray"}, {"depth", 1}},     {{"mode", "Gray"}, {"depth", 8}},
        {{"mode", "Gray"}, {"depth", 16}},    {{"mode", "Color"}, {"depth", 1}},
        {{"mode", "Color"}, {"depth", 16}},   {{"mode", "Color"}, {"three-pass", true}},
        {{"mode", "Color"}, {"ppl-loss", 7}},
    };
    for (const Values& layout : layouts) {
        SCOPED_TRACE(&layout - layouts);
        // Squares of 10 mm, the first one white.
        const QImage page = scanWith(layout + Values{{"test-picture", "Grid"}, {"resolution", 254}});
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
    EXPECT_NEAR(scanWith({{"hand-scanner", true}}).height(), 170 * 50 / 25.4, 1);
}

TEST(Scanner, TransferBuffersHoldWholeRows)
{
    const ScanFormat format{.width = 33, .height = 402, .bitsPerPixel = 24};
    EXPECT_EQ(transferBufferSize(format, 0, -1), 100 * 100);
    EXPECT_EQ(transferBufferSize(format, 10001, -1), 101 * 100);
    EXPECT_EQ(transferBufferSize(format, 0, 999), 9 * 100);
    EXPECT_GT(transferBufferSize({}, 0, -1), 0);
}

} // namespace
} // namespace orvand
