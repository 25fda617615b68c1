#include "acquisition/wia/TfrmWIA.h"
#include "acquisition/wia/WiaItems.h"
#include "core/settings/Settings.h"
#include "platform/files/Files.h"
#include "support/acquisition/CaptureSite.h"
#include "support/platform/TestScanner.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>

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

TEST(WiaItems, NamesFromADeviceAreRankedAndMadeSafe)
{
    EXPECT_EQ(newestItem({"/900/IMG_0123.JPG", "/100/IMG_0124.MP4", "/100/NOTE.TXT"}), "/100/IMG_0124.MP4");
    EXPECT_EQ(newestItem({"/900/NOTE.TXT"}), "");
    const QString path = saveTransferred({"x", "/../../y"}, temporaryStem("..\\..\\a\nb.jpg"));
    EXPECT_EQ(QFileInfo(path).path(), temporaryFolder());
}

} // namespace
} // namespace orvand
