#include "acquisition/devices/ScannerSettings.h"
#include "acquisition/twain/TAcquireImage.h"
#include "acquisition/twain/TwainCapture.h"
#include "bench/Benchmark.h"
#include "platform/Error.h"
#include "platform/files/Files.h"

#include <QProcess>
#include <QTemporaryDir>

namespace orvand {
namespace {

/// A4 in grey at 300 dpi: 2480 by 3507 pixels.
constexpr auto kPage = "mode Gray\ndepth 8\nresolution 300.0\ngeometry_max 300.0\nbr_x 210.0\nbr_y 297.0\n"
                       "test-picture \"Grid\"\n";

Figures measureFirst()
{
    // Both sides load SANE's simulated scanner, alone and with the same configuration.
    const QTemporaryDir config;
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(config.path()));
    replaceFile(config.filePath("dll.conf"), "test\n");
    replaceFile(config.filePath("test.conf"), readFile("/etc/sane.d/test.conf") + '\n' + kPage);
    const QString name = "Noname frontend-tester";
    rememberScannerValues(name, {{"mode", "Gray"}});

    // The program's own scanning, "Version 1", from the click: the program lists the sources when it
    // starts and keeps the device helper and SANE loaded from then on, so a click opens the scanner,
    // scans and writes the page as the program writes it. scanimage starts, loads SANE, opens the
    // scanner, scans and writes its own.
    TAcquireImage client;
    client.ShowUI = false;
    client.LoadTwainModule();
    client.OpenSourceManager();
    if (client.GetSources().value_or(QStringList()).value(0) != name)
        throw Error("SANE's test driver is not there");
    const QTemporaryDir scans;
    std::atomic<int> counter = 0;
    const auto ours = [&] {
        // As "En bild..." does it.
        client.OpenSourceManager();
        if (client.SelectSource(name) != twain::Success || !client.Acquire(false))
            throw Error("No page: " + client.lastErrorText());
        if (client.ScannedBmp().size() != QSize(2480, 3507))
            throw Error(QString("A page of %1 x %2")
                            .arg(client.ScannedBmp().width())
                            .arg(client.ScannedBmp().height()));
        if (saveScan(client.ScannedBmp(), scans.path() + '/', false, counter).isEmpty())
            throw Error("The page was not written");
    };
    const QString page = config.filePath("page.pnm");
    const auto scanimage = [&] {
        QProcess tool;
        tool.start("scanimage", {"--device-name", "test:0", "--format", "pnm", "--output-file", page});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0 || QFileInfo(page).size() < 2480 * 3507)
            throw Error("scanimage failed: " + tool.readAllStandardError());
    };
    return compareTimes(ours, scanimage, 9);
}

const Benchmark first("scan.first", measureFirst);

} // namespace
} // namespace orvand
