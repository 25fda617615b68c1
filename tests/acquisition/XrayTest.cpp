/*
 * A shell script plays the x-ray program and a small class the plate scanner, and the tests check
 * that delivered pictures reach only the patient they were taken for. The fixture writes the
 * settings and the script before a capture is made. The script leaves its files in a folder for
 * the patient, from which they go to the grid or to a panel's callback.
 */
#include "acquisition/xray/TaddRTGBild.h"
#include "acquisition/xray/XrayCapture.h"
#include "core/settings/Settings.h"
#include "platform/files/Files.h"
#include "support/acquisition/CaptureSite.h"

#include <QApplication>
#include <QMenu>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class XrayTest : public CaptureSite {
protected:
    XrayTest()
    {
        WriteSetting("XRay", "StandardPath", root);
        WriteSetting("XRayModule_0", "Name", module.name);
        WriteSetting("XRayModule_0", "Path", module.path);
        WriteSetting("XRayModule_Sensor", "DPI", "600; touch x");
        // Number 1 is missing, so reading stops there and this name never gets into the menu,
        // which holds a disabled entry and the Sensor one.
        WriteSetting("XRayModule_2", "Name", "After a gap");
        writePlainPicture(folder + "plate.png");
        // The script strips the prefixes from its arguments: OUTDIR=/a/ and PNR=7 give /a/7, the
        // same layout as delivery. It writes the arguments last and by a rename, so a test that
        // sees the file finds it whole and both pictures in place.
        replaceFile(module.path, R"(#!/bin/sh
out="${3#OUTDIR=}${1#PNR=}"
mkdir -p "$out"
cp plate.png "$out/Rtg10.png"
cp plate.png "$out/Rtg2.png"
printf '%s\n' "$@" > told && mv told arguments
)",
                    0755);
    }

    QStringList arguments() const { return QString(readFile(folder + "arguments")).trimmed().split('\n'); }

    const QString root = folder + "röntgen ut";
    const QString delivery = root + '/' + QString::number(patient) + '/';
    const XrayModule module{"Sensor", folder + "sensor"};
};

TEST_F(XrayTest, AProgramsPicturesAreCollectedForTheirOwnPatient)
{
    XrayCapture capture(intake, nullptr);
    ASSERT_EQ(capture.menu()->actions().size(), 2);
    EXPECT_FALSE(capture.menu()->actions()[0]->isEnabled());
    capture.menu()->actions()[1]->trigger();
    ASSERT_TRUE(eventually([&] { return QFile::exists(folder + "arguments"); }));
    EXPECT_THAT(arguments(), ElementsAre("PNR=" + QString::number(patient), testing::_,
                                         "OUTDIR=" + root + '/', "DPI=600; touch x", "ZOOM=ERROR"));

    // None of these three may be collected: one is no picture, one is empty, one is from
    // yesterday. The first two stay where they are, the old one is gone afterwards. Rtg2 comes
    // before Rtg10 because the names are ordered by number, not letter by letter.
    replaceFile(delivery + "Rtg3.txt", "notes");
    replaceFile(delivery + "Rtg4.jpg", "");
    runTool("touch", {"-d", "yesterday", delivery + "Rtg5.jpg"});
    open(other);
    EXPECT_THAT(redNames(), IsEmpty());
    open(patient);
    ASSERT_THAT(redNames(), ElementsAre("Rtg2.png", "Rtg10.png"));
    EXPECT_TRUE(grid.items()[0].RTGBild);
    EXPECT_TRUE(QFile::exists(delivery + "Rtg3.txt") && QFile::exists(delivery + "Rtg4.jpg"));
    EXPECT_FALSE(QFile::exists(delivery + "Rtg5.jpg"));
}

TEST_F(XrayTest, APanelGetsThePicturesUnlessThePatientChangedMeanwhile)
{
    XrayCapture capture(intake, nullptr);
    QStringList stored;
    const auto store = [&](const QString& path) { stored.append(path); };
    capture.RunXRayModule(module, "IO", "Intra oral", store);
    EXPECT_THAT(arguments().mid(5), ElementsAre("MODALITY=IO", "SOPCLASS=Intra oral"));
    EXPECT_THAT(stored, ElementsAre(delivery + "Rtg2.png", delivery + "Rtg10.png"));

    stored.clear();
    // The patient changes while the program runs, so its pictures must not reach the callback made
    // for the first one.
    QObject::connect(&capture, &XrayCapture::runningForPanel, [&](bool running) {
        if (running)
            open(other);
    });
    capture.RunXRayModule(module, "IO", "Intra oral", store);
    EXPECT_THAT(stored, IsEmpty());
}

TEST_F(XrayTest, NothingStartsWithoutAProgramOrAFolderOrBesideARedThumbnail)
{
    XrayCapture capture(intake, nullptr);
    capture.StartaXRayModule({"Gone", folder + "gone"});
    EXPECT_TRUE(prompts.lastText().endsWith("röntgenkopplingen!\r\r" + folder + "gone"));
    DeleteSetting("XRay");
    capture.RunXRayModule(module, {}, {}, {});
    EXPECT_TRUE(prompts.lastText().contains("inte definierad"));
    // The folder is still undefined here, yet the message the user is left with is the one about
    // the uncategorised picture.
    addRed();
    capture.RunXRayModule(module, {}, {}, {});
    EXPECT_TRUE(prompts.lastText().contains("inte är kategoriserade"));
    EXPECT_FALSE(QFile::exists(folder + "arguments"));
}

struct PlateScanner : TDenOptixScan {
    void setScanParmIntraOralResolution(int dpi) override { intraOral = dpi; }
    void setScanParmExtraOralResolution(int dpi) override { extraOral = dpi; }
    void setEnabled(bool) override {}

    int intraOral = 0;
    int extraOral = 0;
};

TEST_F(XrayTest, ThePlateScannerDeliversEachFileOnceToItsPatient)
{
    auto* scanner = new PlateScanner;
    TaddRTGBild window(intake, std::unique_ptr<TDenOptixScan>(scanner));
    EXPECT_EQ(std::pair(scanner->intraOral, scanner->extraOral), std::pair(300, 150));
    click(window, "IntraOralRes600");
    EXPECT_EQ(std::pair(scanner->intraOral, readIntSetting("XRay", "IntraOralRes", 0)), std::pair(600, 600));

    window.showForPatient();
    open(other);
    // Told while another patient is open, the picture is held back. The second signal for the same
    // file, back at the first patient, still gives just one entry.
    Q_EMIT scanner->OnNewImage(folder + "plate.png");
    EXPECT_THAT(redNames(), IsEmpty());
    open(patient);
    Q_EMIT scanner->OnNewImage(folder + "plate.png");
    EXPECT_THAT(redNames(), ElementsAre("plate.png"));
    Q_EMIT scanner->OnEndNewImageSet();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace orvand
