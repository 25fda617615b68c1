#include "acquisition/devices/ScannerSettings.h"
#include "acquisition/import/TImportFile.h"
#include "acquisition/twain/TwainCapture.h"
#include "acquisition/twain/TwainImportGroup.h"
#include "core/settings/Settings.h"
#include "platform/devices/DeviceHelper.h"
#include "platform/files/Files.h"
#include "support/acquisition/CaptureSite.h"
#include "support/platform/RefusingFileSystem.h"
#include "support/platform/TestScanner.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// The parameter is the engine's version.
class TwainTest : public CaptureSite, public testing::WithParamInterface<int> {
protected:
    void startScanner(const QByteArray& scannerSettings = {}) { startWith(useTestScanner(scannerSettings)); }

    void startWith(const QString& source)
    {
        WriteSetting("TWAIN", "DefaulTWAINSource", source);
        WriteSetting("TWAIN", "StandardPath", folder);
        WriteSetting("TWAIN", "UseNewModule", GetParam() - 1);
        WriteSetting("Miscellaneous", "TWAINShowUI", 0);
        capture.emplace(intake, window);
        ASSERT_TRUE(eventually([&] { return capture->SourceList().currentIndex() == 0; }));
    }

    void run(const QString& command)
    {
        const QDeadlineTimer deadline(patienceMs);
        click(window, command);
        ASSERT_TRUE(eventually([&] { return !capture->isScanning(); }));
        ASSERT_FALSE(deadline.hasExpired()) << qPrintable(command) << " ended too late";
    }

    /// Presses the engine's "Avbryt" as soon as it is there and the condition holds.
    void cancelWhen(const std::function<bool()>& condition)
    {
        QObject::connect(&user, &QTimer::timeout, [this, condition] {
            if (QWidget* waiting = QApplication::activeModalWidget(); waiting && condition())
                click(*waiting, "cancelWait");
            else if (GetParam() == 2 && condition())
                click(window, "cancelScan");
        });
        user.start(5);
    }

    QString fileName(int number) const
    {
        return (GetParam() == 2 ? "mtwain" : "twain") + QString::number(number) + ".bmp";
    }

    QWidget window;
    std::optional<TwainCapture> capture;
    QTimer user;
    /// How long a scan may take to end; -1 is for as long as it takes.
    qint64 patienceMs = -1;
};

INSTANTIATE_TEST_SUITE_P(Version, TwainTest, testing::Values(1, 2));

TEST_P(TwainTest, OnePictureTakesAFreeNameAndKeepsTheChosenOptions)
{
    startScanner();
    replaceFile(folder + fileName(1), "not stored yet");
    WriteSetting("Miscellaneous", "TWAINShowUI", 1);
    {
        const OnNextDialog options([this](QDialog& dialog) {
            // "Version 2" tells of the opened scanner before it offers the scanner's options.
            if (GetParam() == 2) {
                EXPECT_TRUE(child<QLabel>(window, "twainStatus")
                                .text()
                                .endsWith("Device is ready to acquire an image."));
            }
            child<QDoubleSpinBox>(dialog, "resolution").setValue(254);
            child<QDoubleSpinBox>(dialog, "br-x").setValue(40);
            click(dialog, "okButton");
        });
        run("Enbild1");
    }
    // The simulated scanner keeps its options for as long as its driver is loaded.
    capture.reset();
    qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    startScanner();
    run("Enbild1");

    ASSERT_THAT(redNames(), ElementsAre(fileName(2), fileName(3)));
    EXPECT_EQ(readFile(folder + fileName(1)), "not stored yet");
    for (const QString& name : redNames())
        EXPECT_EQ(runTool("identify", {"-format", "%m %wx%h", folder + name}).replace("BMP3", "BMP"),
                  "BMP 400x1000");
    EXPECT_TRUE(grid.items().back().selected && grid.items().back().RaderaOriginalBild);
}

TEST_P(TwainTest, AMissingScannerProgramLeavesNoSilentlyEmptyList)
{
    const QString missing = folder + "gone/orvand-devices";
    DeviceHelper::scanners().stop();
    qputenv("ORVAND_DEVICE_HELPER", QFile::encodeName(missing));
    const auto restore = qScopeGuard([] {
        DeviceHelper::scanners().stop();
        qunsetenv("ORVAND_DEVICE_HELPER");
    });
    capture.emplace(intake, window);
    const QString told = "Programmet för skannrar och kameror kunde inte startas. Det söktes som " + missing +
                         ": Ingen sådan fil eller katalog.";
    ASSERT_TRUE(eventually([&] { return capture->SourceList().toolTip() == told; }));
    click(window, "Enbild1");
    EXPECT_THAT(prompts.texts(), ElementsAre(told));
}

TEST_P(TwainTest, AGreyPageIsWrittenInTheDepthOfItsEngine)
{
    // Rows that differ from the bottom up, so that rows out of their place are seen.
    startScanner("test-picture \"Grid\"");
    rememberScannerValues("Noname frontend-tester", {{"mode", "Gray"}});
    run("Enbild1");

    ASSERT_THAT(redNames(), ElementsAre(fileName(1)));
    const QString path = folder + fileName(1);
    const QList<QByteArray> seen = runTool("identify", {"-format", "%w %h %r", path}).simplified().split(' ');
    ASSERT_EQ(seen.size(), 4);
    const qint64 width = seen[0].toLongLong();
    const qint64 height = seen[1].toLongLong();
    // "Version 1" has always written 24 bits; "Version 2" writes grey through a palette of 256.
    if (GetParam() == 1) {
        EXPECT_EQ(seen[2], "DirectClass");
        EXPECT_EQ(QFileInfo(path).size(), 54 + (width * 3 + 3) / 4 * 4 * height);
    } else {
        EXPECT_EQ(seen[2], "PseudoClass");
        EXPECT_EQ(QFileInfo(path).size(), 54 + 1024 + (width + 3) / 4 * 4 * height);
    }
    EXPECT_EQ(seen[3], "Gray");
    // The very pixels that SANE's own front end gets from the driver.
    const QString peer = scratchFolder() + "/page.pnm";
    runTool("scanimage",
            {"--device-name", "test:0", "--mode", "Gray", "--format", "pnm", "--output-file", peer});
    const QImage page(peer);
    ASSERT_NE(page, page.mirrored(false, true));
    EXPECT_NO_THROW(runTool("compare", {"-metric", "AE", path, peer, "null:"}));
}

TEST_P(TwainTest, AScanWaitsForThePatientItWasStartedFor)
{
    startScanner();
    QTimer::singleShot(0, [&] { open(other); });
    run("Flerabilder1");
    EXPECT_THAT(redNames(), IsEmpty());
    open(patient);
    EXPECT_THAT(redNames(), ElementsAre(fileName(1)));
}

TEST_P(TwainTest, SeveralPicturesGoOnUntilCancelled)
{
    startScanner();
    cancelWhen([&] { return redNames().size() >= 2; });
    run("Flerabilder1");
    EXPECT_THAT(redNames().mid(0, 2), ElementsAre(fileName(1), fileName(2)));
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_P(TwainTest, ASlowScanCanBeCancelled)
{
    startScanner("read-delay true\nread-delay-duration 200000\nresolution 600.0");
    cancelWhen([] { return true; });
    run("Enbild1");
    EXPECT_THAT(redNames() + prompts.texts(), IsEmpty());
}

TEST_P(TwainTest, APaperJamIsToldAndEndsTheRun)
{
    startScanner("read-status-code \"SANE_STATUS_JAMMED\"");
    run("Flerabilder1");
    EXPECT_THAT(redNames(), IsEmpty());
    const auto& status = child<QLabel>(window, "twainStatus");
    EXPECT_TRUE(GetParam() == 1 ? prompts.shown("jammed")
                                : status.isVisible() && status.text().endsWith("Paper jam."));
}

TEST_P(TwainTest, TheImportWindowScansToItsFolderOrToThePatient)
{
    startScanner();
    TImportFile import(intake, patient);
    import.addSourceGroup(new TwainImportGroup(*capture, import));
    import.show();
    for (const char* command : {"scanToFolder", "bbtnPatDirect"}) {
        EXPECT_TRUE(import.isVisible());
        click(import, command);
        ASSERT_TRUE(eventually([&] { return !capture->isScanning(); }));
    }
    EXPECT_FALSE(import.isVisible());
    EXPECT_THAT(redNames(), ElementsAre(fileName(2)));
    EXPECT_TRUE(QFile::exists(folder + fileName(1)));
}

/// The device helper's stand-in, which fails once when it is told how.
class TwainHelperFailureTest : public TwainTest {
protected:
    TwainHelperFailureTest()
    {
        qputenv("ORVAND_DEVICE_HELPER",
                QFile::encodeName(QCoreApplication::applicationDirPath() + "/device_standin"));
        qputenv("ORVAND_STANDIN_FAULT_FILE", QFile::encodeName(faultFile));
    }

    ~TwainHelperFailureTest() override
    {
        capture.reset();
        qunsetenv("ORVAND_DEVICE_HELPER");
        qunsetenv("ORVAND_STANDIN_FAULT_FILE");
        qunsetenv("ORVAND_STANDIN_READ_TIMEOUT_MS");
    }

    /// A picture, a scan that meets the fault, and a picture from a fresh helper.
    void failOnce(const QByteArray& fault) { failInTurn({fault}); }

    /// A picture, then for each fault a scan that meets it and a picture from a fresh helper.
    void failInTurn(const QByteArrayList& faults)
    {
        startWith("Orvand stand-in");
        run("Enbild1");
        ASSERT_THAT(redNames(), ElementsAre(fileName(1)));
        const QString stored = grid.items().front().FileName;
        const QByteArray first = readFile(stored);
        QStringList pictures{fileName(1)};

        for (const QByteArray& fault : faults) {
            SCOPED_TRACE(fault.constData());
            prompts.clear();
            replaceFile(faultFile, fault);
            cancelling = true;
            run("Enbild1");
            cancelling = false;
            EXPECT_FALSE(QFile::exists(faultFile));
            EXPECT_THAT(prompts.texts(), ElementsAre("Skannern \"Orvand stand-in\" slutade svara."));
            if (GetParam() == 2) {
                EXPECT_EQ(child<QLabel>(window, "twainStatus").text(),
                          "A fatal error (exception) occured in the driver: Orvand stand-in");
            }
            EXPECT_THAT(redNames(), ElementsAreArray(pictures));
            EXPECT_EQ(readFile(stored), first);
            // Hidden files too, so that a draft left beside the scans is seen.
            EXPECT_THAT(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                        ElementsAreArray(pictures));

            run("Enbild1");
            pictures.append(fileName(int(pictures.size()) + 1));
            EXPECT_THAT(redNames(), ElementsAreArray(pictures));
            EXPECT_EQ(prompts.texts().size(), 1);
        }
    }

    const QString faultFile = scratchFolder() + "/fault";
    bool cancelling = false;
    // What a helper that stops answering is given, and some more for a loaded machine: a cancel 5 s, and
    // a read the stand-in's time-out of 0.5 s and a margin of 2 s.
    static constexpr qint64 kSlackMs = 5'000;
    static constexpr qint64 kCancelLimitMs = 5'000 + kSlackMs;
    static constexpr qint64 kReadLimitMs = 500 + 2'000 + kSlackMs;
};

INSTANTIATE_TEST_SUITE_P(Version, TwainHelperFailureTest, testing::Values(1, 2));

TEST_P(TwainHelperFailureTest, AHelperThatHangsInAReadIsEnded)
{
    patienceMs = kReadLimitMs;
    failOnce("hang-read");
}

TEST_P(TwainHelperFailureTest, AHelperWhoseReadsBringNothingIsEndedThoughItTellsItsProgress)
{
    patienceMs = kReadLimitMs;
    failOnce("stall");
}

TEST_P(TwainHelperFailureTest, AHelperThatHangsInACancelIsEnded)
{
    patienceMs = kCancelLimitMs;
    // Once the stand-in has taken the fault, the scan is under way.
    cancelWhen([&] { return cancelling && !QFile::exists(faultFile); });
    failOnce("hang-cancel");
}

TEST_P(TwainHelperFailureTest, AHelperThatCrashesInTheMiddleOfAPageIsReplaced)
{
    // A helper that is gone is seen at once, with no time-out to wait for.
    patienceMs = 5'000;
    failOnce("crash");
}

TEST_P(TwainHelperFailureTest, AHelperThatCrashesInTheMiddleOfAStreamedGreyPageLeavesNoPartOfIt)
{
    // "Version 2" has half the page in its file by then; "Version 1" gets the page whole.
    patienceMs = 5'000;
    failOnce("crash-rows");
}

TEST(TwainHelperFailure, APageCutShortLeavesNoDraftWhereTheFileSystemRefusesUnnamedFiles)
{
    // There a draft has a name of its own while it is written, which the folder would show.
    expectToPassWhereTheFileSystemRefuses(
        "Version/TwainHelperFailureTest.AHelperThatCrashesInTheMiddleOfAStreamedGreyPageLeavesNoPartOfIt/*",
        {"share"});
}

TEST_P(TwainHelperFailureTest, AHelperThatWritesGarbageIsEnded)
{
    patienceMs = 5'000;
    failOnce("garbage");
}

TEST_P(TwainHelperFailureTest, AHelperWhosePageDoesNotAgreeWithItselfIsEnded)
{
    // The stand-in goes on to a whole page and an end, which only a check of the fields refuses: row
    // bytes fewer than the width, and rows that come in pieces that are not whole rows.
    patienceMs = 5'000;
    failInTurn({"bad-page", "bad-rows"});
}

TEST_P(TwainHelperFailureTest, AScannerThatWarmsUpLongerThanAReadIsWaitedFor)
{
    startWith("Orvand stand-in");
    replaceFile(faultFile, "warm-up");
    run("Enbild1");
    EXPECT_THAT(redNames(), ElementsAre(fileName(1)));
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_P(TwainHelperFailureTest, AHelperWhoseDriverIsStuckIsReplacedAfterItsAnswer)
{
    startWith("Orvand stand-in");
    run("Enbild1");
    replaceFile(faultFile, "retire");
    run("Enbild1");
    const auto& status = child<QLabel>(window, "twainStatus");
    EXPECT_TRUE(GetParam() == 1 ? prompts.shown("jammed") : status.text().endsWith("Paper jam."));
    EXPECT_FALSE(prompts.shown("slutade svara"));

    prompts.clear();
    run("Enbild1");
    EXPECT_THAT(redNames(), ElementsAre(fileName(1), fileName(2)));
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_P(TwainHelperFailureTest, AScannerRemovedDuringAScanIsToldAndTheNextScanWorks)
{
    startWith("Orvand stand-in");
    replaceFile(faultFile, "offline");
    run("Enbild1");
    EXPECT_FALSE(QFile::exists(faultFile));
    EXPECT_THAT(redNames(), IsEmpty());
    const auto& status = child<QLabel>(window, "twainStatus");
    // "Version 1" tells every failed scan as a source that could not be started, with the driver's words.
    if (GetParam() == 1) {
        EXPECT_THAT(
            prompts.texts(),
            ElementsAre("Det gick inte att initiera den valda TWAIN-källan!\r\rError during device I/O"));
    } else {
        EXPECT_TRUE(status.isVisible());
        EXPECT_TRUE(status.text().endsWith("Device has been removed.")) << qPrintable(status.text());
        EXPECT_THAT(prompts.texts(), IsEmpty());
    }

    prompts.clear();
    run("Enbild1");
    EXPECT_THAT(redNames(), ElementsAre(fileName(1)));
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_P(TwainHelperFailureTest, AHelperThatHangsInOpeningTheScannerIsEndedAfterTheReadTimeOut)
{
    // Well short of the minute that a search for scanners may take.
    patienceMs = 15'000;
    failOnce("hang-open");
}

TEST_P(TwainHelperFailureTest, AHelperThatHangsInOpeningTheScannerIsEndedSoonAfterACancel)
{
    qputenv("ORVAND_STANDIN_READ_TIMEOUT_MS", "600000");
    patienceMs = 15'000;
    cancelWhen([&] { return cancelling && !QFile::exists(faultFile); });
    failOnce("hang-open");
}

TEST_P(TwainHelperFailureTest, AHelperThatEndedWhileIdleIsReplacedUnseen)
{
    startWith("Orvand stand-in");
    replaceFile(faultFile, "end-idle");
    run("Enbild1");
    // Idle means gone before the next request, not dying while it is sent.
    const quint64 first = DeviceHelper::scanners().generation();
    QTRY_VERIFY_WITH_TIMEOUT(!DeviceHelper::scanners().holds(first), 5000);
    run("Enbild1");
    EXPECT_THAT(redNames(), ElementsAre(fileName(1), fileName(2)));
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_P(TwainHelperFailureTest, AHelperThatFailsInTheSearchIsToldInSwedishInTheListsHint)
{
    const struct {
        QByteArray fault;
        QString told;
    } cases[] = {
        {"crash-list", "Programmet för skannrar och kameror stängde förbindelsen"},
        {"garbage-list", "Programmet för skannrar och kameror skickade ett meddelande som inte kunde läsas"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.fault.constData());
        DeviceHelper::scanners().stop();
        replaceFile(faultFile, each.fault);
        capture.emplace(intake, window);
        EXPECT_TRUE(eventually([&] { return capture->SourceList().toolTip() == each.told; }))
            << capture->SourceList().toolTip().toStdString();
        EXPECT_FALSE(QFile::exists(faultFile));
        capture.reset();
    }
}

/// The client on its own, named by what its caller asked for.
class TwainClientFailureTest : public TwainHelperFailureTest {};
INSTANTIATE_TEST_SUITE_P(Version, TwainClientFailureTest, testing::Values(1));

TEST_P(TwainClientFailureTest, AHelperThatStopsBeforeTheSourceIsChosenIsToldWithTheNameAskedFor)
{
    WriteSetting("TWAIN", "DefaulTWAINSource", "Orvand stand-in");
    TAcquireImage client;
    client.LoadTwainModule();
    client.OpenSourceManager();
    const std::function<void()> selections[] = {[&] { client.SelectSource("Orvand stand-in"); },
                                                [&] { client.GetSource(true); }};
    for (const auto& select : selections) {
        replaceFile(faultFile, "crash-list");
        select();
        EXPECT_FALSE(QFile::exists(faultFile));
        EXPECT_EQ(client.lastFault(), DeviceFault::Stopped);
        EXPECT_EQ(client.lastErrorText(), "Skannern \"Orvand stand-in\" slutade svara.");
    }
}

class TwainFeederTest : public TwainTest {};
INSTANTIATE_TEST_SUITE_P(Version, TwainFeederTest, testing::Values(2));

TEST_P(TwainFeederTest, TheUserSkipsOrAbortsBetweenPages)
{
    startScanner();
    rememberScannerValues(capture->SourceList().currentText(), {{"source", "Automatic Document Feeder"}});
    click(window, "illfil1");
    for (const Answer answer : {Answer::No, Answer::Yes, Answer::Cancel})
        prompts.answer(answer);
    run("Flerabilder1");
    EXPECT_THAT(redNames(), ElementsAre("twain1.bmp", "twain2.bmp"));
    EXPECT_EQ(prompts.texts().size(), 3);
}

TEST(TAcquireImage, WalksTheStatesAndNeverOpensAnotherSourceThanTheOneAskedFor)
{
    const QString name = useTestScanner();
    TAcquireImage client;
    client.ShowUI = false;
    QList<std::pair<int, int>> errors;
    QObject::connect(&client, &TAcquireImage::OnTwainError, [&](int state, int error) {
        errors.append({state, error});
    });

    EXPECT_EQ(client.OpenSourceManager(), twain::Failure);
    client.LoadTwainModule();
    EXPECT_EQ(client.CloseTwainSession(), twain::SequenceError);
    EXPECT_EQ(client.OpenSourceManager(), twain::Success);
    EXPECT_EQ(client.GetSources(), QStringList({name, name + " #2"}));
    EXPECT_EQ(client.SelectSource(name.toUpper()), twain::EndOfList);
    EXPECT_FALSE(client.Acquire(false));
    EXPECT_THAT(errors, ElementsAre(std::pair(3, twain::EndOfList), std::pair(4, twain::NoSource)));

    ASSERT_TRUE(client.Acquire(true));
    EXPECT_EQ(client.state(), 2);
    const QImage first = client.ScannedBmp();
    EXPECT_FALSE(first.allGray());
    client.ShowUI = true;
    const OnNextDialog closed([](QDialog&) {});
    EXPECT_FALSE(client.Acquire(false));
    EXPECT_EQ(errors.last(), std::pair(5, twain::Cancel));
    EXPECT_EQ(client.ScannedBmp(), first);
}

} // namespace
} // namespace orvand
