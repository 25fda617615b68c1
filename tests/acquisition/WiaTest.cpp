/*
 * A plain folder plays the camera: the tests write pictures into it and check what the device
 * window fetches into the grid, which prompts it shows and which events the manager sends. The
 * fixture stores the folder's path as a setting and start() builds a manager and a window on it,
 * so start() comes before the helpers that click or listen. New pictures are found by a poll
 * through a helper process and are therefore awaited, while a fetch is checked right after the
 * click. Later tests swap, stop or remove that process.
 */
#include "acquisition/wia/TfrmWIA.h"
#include "acquisition/wia/WiaItems.h"
#include "core/settings/Settings.h"
#include "platform/devices/DeviceHelper.h"
#include "platform/files/Files.h"
#include "support/acquisition/CaptureSite.h"
#include "support/platform/TestScanner.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class WiaTest : public CaptureSite {
protected:
    WiaTest() { WriteSetting("WIA", "CameraFolder", card); }

    void start()
    {
        // A test may call start() again, which then acts as a restart of the program on the same
        // settings. The old window goes first, because emplace() destroys the manager it was built
        // on.
        window.reset();
        devices.emplace(20);
        window.emplace(intake, *devices);
        bool ready = false;
        QObject::connect(&*devices, &WiaDeviceManager::ready, [&] { ready = true; });
        ASSERT_TRUE(eventually([&] { return ready; }));
    }

    QString shoot(const QString& name, const QColor& colour = Qt::gray)
    {
        makeFolder(QFileInfo(card + '/' + name).path());
        return writePlainPicture(card + '/' + name, colour);
    }

    void chooseFirstDevice()
    {
        // Set up before the click, because the dialog opens while the click is being handled.
        // Nothing is picked in it, so OK takes the preset choice.
        const OnNextDialog user([](QDialog& dialog) { click(dialog, "okButton"); });
        click(*window, "selectDevice");
    }

    void addAll()
    {
        child<QListWidget>(*window, "deviceItems").selectAll();
        click(*window, "addSelected");
    }

    bool isConnected() { return !child<QLabel>(*window, "deviceId").text().isEmpty(); }

    /// The pictures that the camera tells of from now on.
    void recordNewPictures()
    {
        QObject::connect(&*devices, &WiaDeviceManager::deviceEvent, [this](const WiaEvent& event) {
            if (event.kind == WiaEvent::Kind::ItemCreated)
                told.append(event.itemId);
        });
    }

    /// Each is declined when told; one told twice meets a question with no answer, which fails.
    void takeNew(const QString& name)
    {
        // The answer is queued first, since a poll may find the picture and ask as soon as the
        // file is there.
        prompts.answer(Answer::No);
        shoot(name);
    }

    /// Waits until the poll that may be running has looked at the camera, so that nothing taken now is
    /// seen before the next one.
    void letThePollFinish() { devices->items(devices->devices().front()); }

    const QString card = folder + "card";
    std::optional<WiaDeviceManager> devices;
    std::optional<TfrmWIA> window;
    QStringList told;
};

TEST_F(WiaTest, PicturesOfOneNameStayApartAndNoFileServesTwoPatients)
{
    const QString first = shoot("DCIM/100/IMG_1.JPG", Qt::red);
    const QString second = shoot("DCIM/101/IMG_1.JPG", Qt::blue);
    start();
    chooseFirstDevice();
    addAll();
    // Fetching the same two items again for the same patient adds nothing, hence two names and not
    // four. For the next patient they are fetched anew, and the numbering goes on at _3 and _4
    // instead of reusing the first patient's files.
    addAll();
    ASSERT_THAT(redNames(), ElementsAre("FromWIA-IMG_1.JPG", "FromWIA-IMG_1_2.JPG"));
    EXPECT_EQ(readFile(grid.items()[0].FileName), readFile(first));
    EXPECT_EQ(readFile(grid.items()[1].FileName), readFile(second));

    open(other);
    addAll();
    EXPECT_THAT(redNames(), ElementsAre("FromWIA-IMG_1_3.JPG", "FromWIA-IMG_1_4.JPG"));
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(WiaTest, ACameraIsOfferedRememberedAndItsNewPicturesFetched)
{
    start();
    prompts.answer(Answer::Yes);
    // Writing the first picture also makes the card folder, and so the camera turns up after the
    // manager is ready. The Yes above accepts it; the restart below then connects without a device
    // being chosen.
    shoot("IMG_1.JPG");
    ASSERT_TRUE(eventually([&] { return child<QListWidget>(*window, "deviceItems").count() == 1; }));
    EXPECT_TRUE(prompts.shown("bildenhet anslöts till datorn precis."));

    start();
    ASSERT_TRUE(isConnected());
    prompts.clear();
    prompts.answer(Answer::No);
    shoot("IMG_2.JPG");
    ASSERT_TRUE(eventually([&] { return prompts.shown("En ny bild finns tillgänglig"); }));
    click(*window, "SaveWIAFilesDirect");
    // After the click above a new picture is fetched without a question. IMG_1 and IMG_2 were
    // never fetched, so IMG_3 is the first in the grid, and the prompt count stays at the one
    // about IMG_2.
    const QString wanted = shoot("IMG_3.JPG", Qt::green);
    ASSERT_TRUE(eventually([&] { return !redNames().isEmpty(); }));
    EXPECT_EQ(readFile(grid.items().front().FileName), readFile(wanted));
    EXPECT_EQ(prompts.texts().size(), 1);

    QDir(card).removeRecursively();
    EXPECT_TRUE(eventually([&] { return !isConnected(); }));
}

TEST_F(WiaTest, AScannerGivesANewPageEachTime)
{
    useTestScanner();
    start();
    chooseFirstDevice();
    addAll();
    // Unlike a camera's picture, a scanner's item is a new page at each fetch, so the repeat gives
    // a second file.
    addAll();
    ASSERT_THAT(redNames(), ElementsAre("FromWIA-Scan.tif", "FromWIA-Scan_2.tif"));
    EXPECT_EQ(runTool("identify", {"-format", "%m %w", grid.items()[0].FileName}), "TIFF 157");
}

/// The device helper's stand-in, whose camera meets the fault once in a fetch.
class WiaHelperFailureTest : public WiaTest, public testing::WithParamInterface<const char*> {
protected:
    WiaHelperFailureTest()
    {
        // A helper from an earlier test would still read that test's faults.
        DeviceHelper::cameras().stop();
        qputenv("ORVAND_DEVICE_HELPER",
                QFile::encodeName(QCoreApplication::applicationDirPath() + "/device_standin"));
        qputenv("ORVAND_STANDIN_FAULT_FILE", QFile::encodeName(faultFile));
    }

    ~WiaHelperFailureTest() override
    {
        window.reset();
        devices.reset();
        DeviceHelper::cameras().stop();
        qunsetenv("ORVAND_DEVICE_HELPER");
        qunsetenv("ORVAND_STANDIN_FAULT_FILE");
    }

    const QString faultFile = scratchFolder() + "/fault";
};

INSTANTIATE_TEST_SUITE_P(Fault, WiaHelperFailureTest,
                         testing::Values("hang-fetch", "crash-fetch", "garbage-fetch"));

TEST_P(WiaHelperFailureTest, ACameraWhoseHelperFailsIsToldAndNoNewPictureIsLostOrToldTwice)
{
    shoot("IMG_1.JPG", Qt::red);
    shoot("IMG_2.JPG", Qt::blue);
    start();
    recordNewPictures();
    chooseFirstDevice();
    auto& items = child<QListWidget>(*window, "deviceItems");
    ASSERT_EQ(items.count(), 2);
    items.item(0)->setSelected(true);
    click(*window, "addSelected");
    ASSERT_EQ(redNames().size(), 1);
    const QString stored = grid.items().front().FileName;
    const QByteArray first = readFile(stored);
    takeNew("IMG_3.JPG");
    ASSERT_TRUE(eventually([&] { return !told.isEmpty(); }));
    prompts.clear();

    // Taken once the failing helper has looked for the last time: only the program can tell it is new.
    letThePollFinish();
    takeNew("IMG_4.JPG");
    replaceFile(faultFile, GetParam());
    // A hang is ended after the stand-in's read time-out of 0.5 s and a margin of 2 s; a crash or garbage
    // at once. Both with some more for a loaded machine.
    const qint64 limitMs = QByteArray(GetParam()) == "hang-fetch" ? 500 + 2'000 + 5'000 : 5'000;
    const QDeadlineTimer deadline(limitMs);
    addAll();
    EXPECT_FALSE(deadline.hasExpired()) << "the fetch ended too late";
    // A file still there would mean that the fault was never met and that the checks around it
    // prove nothing.
    EXPECT_FALSE(QFile::exists(faultFile));
    EXPECT_TRUE(prompts.texts().contains("Kameran \"Directory Browse\" slutade svara."));
    EXPECT_EQ(redNames().size(), 1);
    EXPECT_EQ(readFile(stored), first);

    // IMG_4 must still be told after the helper was lost. The exact list below also rules out that
    // a picture is told twice.
    ASSERT_TRUE(eventually([&] { return told.size() == 2; }));
    takeNew("IMG_5.JPG");
    ASSERT_TRUE(eventually([&] { return told.size() == 3; }));
    EXPECT_THAT(told, ElementsAre("/IMG_3.JPG", "/IMG_4.JPG", "/IMG_5.JPG"));
}

TEST_F(WiaTest, AMissingDeviceProgramIsToldWithWhereItWasLookedFor)
{
    const QString missing = folder + "gone/orvand-devices";
    for (DeviceHelper* helper : {&DeviceHelper::cameras(), &DeviceHelper::scanners()})
        helper->stop();
    qputenv("ORVAND_DEVICE_HELPER", QFile::encodeName(missing));
    const auto restore = qScopeGuard([] {
        for (DeviceHelper* helper : {&DeviceHelper::cameras(), &DeviceHelper::scanners()})
            helper->stop();
        qunsetenv("ORVAND_DEVICE_HELPER");
    });
    devices.emplace(20);
    window.emplace(intake, *devices);
    click(*window, "selectDevice");
    EXPECT_THAT(
        prompts.texts(),
        ElementsAre("Det uppstod ett fel med bildenheten!\r\rProgrammet för skannrar och kameror kunde "
                    "inte startas. Det söktes som " +
                    missing + ": Ingen sådan fil eller katalog."));
}

// A failed poll must neither empty nor renew the list of known pictures. Emptied, IMG_1 and IMG_2
// would be told as new; renewed without comparing, IMG_3 would pass as known and never be told.
TEST_F(WiaTest, APictureTakenWhileTheCameraIsOutOfReachIsToldOnceItAnswersAgain)
{
    shoot("IMG_1.JPG");
    start();
    recordNewPictures();
    takeNew("IMG_2.JPG");
    ASSERT_TRUE(eventually([&] { return !told.isEmpty(); }));

    // The camera's next poll fails, as with one that has gone to sleep.
    letThePollFinish();
    DeviceHelper::cameras().stop();
    takeNew("IMG_3.JPG");
    ASSERT_TRUE(eventually([&] { return told.size() == 2; }));
    takeNew("IMG_4.JPG");
    ASSERT_TRUE(eventually([&] { return told.size() == 3; }));
    EXPECT_THAT(told, ElementsAre("/IMG_2.JPG", "/IMG_3.JPG", "/IMG_4.JPG"));
}

TEST(WiaItems, NamesFromADeviceAreRankedAndMadeSafe)
{
    // The number in the file name decides, not the folder: 0124 in /100 beats 0123 in /900. A film
    // counts, a text file does not, and with nothing left the result is empty.
    EXPECT_EQ(newestItem({"/900/IMG_0123.JPG", "/100/IMG_0124.MP4", "/100/NOTE.TXT"}), "/100/IMG_0124.MP4");
    EXPECT_EQ(newestItem({"/900/NOTE.TXT"}), "");
    const QString path = saveTransferred({"x", "/../../y"}, temporaryStem("..\\..\\a\nb.jpg"));
    EXPECT_EQ(QFileInfo(path).path(), temporaryFolder());
}

} // namespace
} // namespace orvand
