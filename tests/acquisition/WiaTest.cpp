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
#include <QTest>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class WiaTest : public CaptureSite {
protected:
    WiaTest() { WriteSetting("WIA", "CameraFolder", card); }

    void start()
    {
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
        const OnNextDialog user([](QDialog& dialog) { click(dialog, "okButton"); });
        click(*window, "selectDevice");
    }

    void addAll()
    {
        child<QListWidget>(*window, "deviceItems").selectAll();
        click(*window, "addSelected");
    }

    bool isConnected() { return !child<QLabel>(*window, "deviceId").text().isEmpty(); }

    const QString card = folder + "card";
    std::optional<WiaDeviceManager> devices;
    std::optional<TfrmWIA> window;
};

TEST_F(WiaTest, PicturesOfOneNameStayApartAndNoFileServesTwoPatients)
{
    const QString first = shoot("DCIM/100/IMG_1.JPG", Qt::red);
    const QString second = shoot("DCIM/101/IMG_1.JPG", Qt::blue);
    start();
    chooseFirstDevice();
    addAll();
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

TEST_P(WiaHelperFailureTest, ACameraWhoseHelperFailsIsToldAndItsNewPicturesComeAgain)
{
    shoot("IMG_1.JPG", Qt::red);
    shoot("IMG_2.JPG", Qt::blue);
    start();
    chooseFirstDevice();
    auto& items = child<QListWidget>(*window, "deviceItems");
    ASSERT_EQ(items.count(), 2);
    items.item(0)->setSelected(true);
    click(*window, "addSelected");
    ASSERT_EQ(redNames().size(), 1);
    const QString stored = grid.items().front().FileName;
    const QByteArray first = readFile(stored);

    replaceFile(faultFile, GetParam());
    addAll();
    EXPECT_FALSE(QFile::exists(faultFile));
    EXPECT_THAT(prompts.texts(), ElementsAre("Kameran \"Directory Browse\" slutade svara."));
    EXPECT_EQ(redNames().size(), 1);
    EXPECT_EQ(readFile(stored), first);

    // A fresh helper takes the files it first sees as old, so pictures keep coming until one is told.
    prompts.clear();
    int taken = 2;
    EXPECT_TRUE(eventually([&] {
        prompts.answer(Answer::No);
        shoot(QString("IMG_%1.JPG").arg(++taken));
        QTest::qWait(100);
        return prompts.shown("En ny bild finns tillgänglig");
    }));
}

TEST(WiaItems, NamesFromADeviceAreRankedAndMadeSafe)
{
    EXPECT_EQ(newestItem({"/900/IMG_0123.JPG", "/100/IMG_0124.MP4", "/100/NOTE.TXT"}), "/100/IMG_0124.MP4");
    EXPECT_EQ(newestItem({"/900/NOTE.TXT"}), "");
    const QString path = saveTransferred({"x", "/../../y"}, temporaryStem("..\\..\\a\nb.jpg"));
    EXPECT_EQ(QFileInfo(path).path(), temporaryFolder());
}

} // namespace
} // namespace orvand
