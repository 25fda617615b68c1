#include "acquisition/twain/ScanWriter.h"
#include "imaging/codecs/PictureFiles.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "support/imaging/Pictures.h"
#include "support/platform/RefusingFileSystem.h"
#include "support/platform/Testing.h"

#include <QDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace orvand {
namespace {

/// The file that the page gives when it is written whole, in one go.
QByteArray wholeFile(const QImage& page)
{
    QByteArray bytes;
    for (const QByteArrayView piece : bmpPieces(page).pieces)
        bytes += piece;
    return bytes;
}

/// A grey page whose rows all differ.
QImage greyPage(int width, int height)
{
    QImage page = noisyPicture(width, height).convertToFormat(QImage::Format_Grayscale8);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(5906);
    return page;
}

/// Hands the writer the page's first `rows` rows in runs of `run`, each time in a page that holds only
/// the rows that have come, as the scanner's page grows.
void arrive(ScanWriter& writer, const QImage& page, int rows, int run)
{
    for (int first = 0; first < rows; first += run) {
        const int count = std::min(run, rows - first);
        writer.rowsArrived(page.copy(0, 0, page.width(), first + count), first, count);
    }
}

TEST(ScanWriter, AGreyPageWrittenAsItsRowsComeIsTheFileOfTheWholePage)
{
    const struct {
        QSize size;
        int run;
    } cases[] = {{{2481, 301}, 64}, {{1, 1}, 1}, {{6, 37}, 5}, {{8, 20}, 20}, {{3, 9}, 1}};
    for (const auto& [size, run] : cases) {
        SCOPED_TRACE(
            qPrintable(QString("%1 x %2 in runs of %3").arg(size.width()).arg(size.height()).arg(run)));
        const QString folder = scratchFolder() + '/';
        // A name that is taken stays as it is.
        replaceFile(folder + "mtwain1.bmp", "not stored yet");
        std::atomic<int> counter = 0;
        const QImage page = greyPage(size.width(), size.height());
        ScanWriter writer(folder, true, counter);
        writer.pageStarted(size, QImage::Format_Grayscale8);
        arrive(writer, page, size.height(), run);
        EXPECT_EQ(namesIn(folder), draftsSeen() + QStringList{"mtwain1.bmp"});

        // The file holds the rows as they came, which the page that is done holds too.
        QImage done(size, QImage::Format_Grayscale8);
        done.fill(0);
        done.setDotsPerMeterX(page.dotsPerMeterX());
        done.setDotsPerMeterY(page.dotsPerMeterY());
        EXPECT_EQ(writer.finish(done), folder + "mtwain2.bmp");
        EXPECT_EQ(readFile(folder + "mtwain2.bmp"), wholeFile(page));
        EXPECT_EQ(readFile(folder + "mtwain1.bmp"), "not stored yet");
        EXPECT_EQ(namesIn(folder), QStringList({"mtwain1.bmp", "mtwain2.bmp"}));
    }
}

TEST(ScanWriter, APageThatDidNotComeWholeAndGreyIsWrittenWhenItIsDone)
{
    const QImage grey = greyPage(13, 40);
    const QImage colour = gradientPicture(13, 40);
    const struct {
        const char* what;
        QImage::Format announced;
        int rows;
        QImage page;
    } cases[] = {
        {"a page that ends early", QImage::Format_Grayscale8, 25, grey.copy(0, 0, 13, 25)},
        {"a colour page", QImage::Format_RGB32, 40, colour},
        {"a page that came in one piece", QImage::Format_Invalid, 0, grey},
    };
    for (const auto& [what, announced, rows, page] : cases) {
        SCOPED_TRACE(what);
        const QString folder = scratchFolder() + '/';
        std::atomic<int> counter = 0;
        ScanWriter writer(folder, false, counter);
        if (announced != QImage::Format_Invalid) {
            writer.pageStarted(QSize(13, 40), announced);
            arrive(writer, rows == 40 ? page : grey, rows, 8);
        }
        EXPECT_EQ(writer.finish(page), folder + "twain1.bmp");
        EXPECT_EQ(readFile(folder + "twain1.bmp"), wholeFile(page));
        // The rows written along the way are gone.
        EXPECT_EQ(namesIn(folder), QStringList{"twain1.bmp"});
    }
}

TEST(ScanWriter, APageThatIsNotFinishedOrDoesNotFitLeavesNothing)
{
    const QImage page = greyPage(200, 100);
    const QString folder = scratchFolder() + '/';
    std::atomic<int> counter = 0;
    {
        // Cancelled, or failed, after most of its rows.
        ScanWriter writer(folder, true, counter);
        writer.pageStarted(page.size(), QImage::Format_Grayscale8);
        arrive(writer, page, 90, 10);
    }
    EXPECT_TRUE(namesIn(folder).isEmpty());

    // The disk fills up along the way: the failure is told when the page is done.
    ScanWriter writer(folder, true, counter);
    writer.pageStarted(page.size(), QImage::Format_Grayscale8);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit tight{rlim_t(page.sizeInBytes() / 2), before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    arrive(writer, page, 100, 10);
    EXPECT_THROW(writer.finish(page), Error);
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_TRUE(namesIn(folder).isEmpty());
    EXPECT_TRUE(writer.finish(QImage()).isEmpty());
    EXPECT_TRUE(namesIn(folder).isEmpty());
}

TEST(ScanWriter, TheSameHoldsWhereTheFileSystemRefusesUnnamedFilesOrLinks)
{
    expectToPassWhereTheFileSystemRefuses("ScanWriter.A*");
}

} // namespace
} // namespace orvand
