#include "acquisition/devices/ScannerSettings.h"
#include "acquisition/twain/ScanKit.h"
#include "acquisition/twain/TwainCapture.h"
#include "bench/Benchmark.h"
#include "platform/Error.h"
#include "platform/files/Files.h"

#include <QEventLoop>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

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

    // The program's own scanning from the click, as a new installation does it: "Version 2", through
    // memory. The program lists its sources when it starts and keeps the device helper, and with it
    // SANE, loaded from then on, so a click opens the scanner, scans and writes the page as the
    // program writes it. scanimage starts, loads SANE, opens the scanner, scans and writes its own.
    ScanKit kit;
    const auto waitFor = [](const std::function<void(const std::function<void()>&)>& work) {
        QEventLoop loop;
        bool done = false;
        work([&] {
            done = true;
            loop.quit();
        });
        if (!done)
            loop.exec();
    };
    QStringList sources;
    QString failure;
    waitFor([&](const auto& done) {
        kit.GetSourceList(false, [&, done](const QStringList& names, const QString& why) {
            sources = names;
            failure = why;
            done();
        });
    });
    if (sources.value(0) != name)
        throw Error("SANE's test driver is not there. " + failure);
    const QTemporaryDir scans;
    std::atomic<int> counter = 0;
    // Each side keeps every page that it writes, as the program keeps its scans until they are stored.
    const auto ours = [&] {
        QString written;
        waitFor([&](const auto& done) {
            kit.Acquire({name, false,
                         [&] { return std::make_unique<ScanWriter>(scans.path() + '/', true, counter); },
                         [&](const QString& path) { written = path; }, [done](bool) { done(); }});
        });
        QImageReader page(written);
        if (page.size() != QSize(2480, 3507) || page.imageFormat() != QImage::Format_Indexed8)
            throw Error(QString("Not an A4 grey page: \"%1\"").arg(written));
        // Dots per metre, in the header after the name, sizes, planes, depth and compression.
        QFile file(written);
        const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(46) : QByteArray();
        if (header.size() < 46)
            throw Error(QString("No page in \"%1\"").arg(written));
        if (qFromLittleEndian<qint32>(header.constData() + 38) != 11811)
            throw Error(QString("Not a page at 300 dpi: \"%1\"").arg(written));
    };
    int pages = 0;
    const auto scanimage = [&] {
        const QString page = config.filePath(QString("page%1.pnm").arg(++pages));
        QProcess tool;
        tool.start("scanimage", {"--device-name", "test:0", "--format", "pnm", "--output-file", page});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0 || QFileInfo(page).size() < 2480 * 3507)
            throw Error("scanimage failed: " + tool.readAllStandardError());
        // Our page counts as written only once it and its name are on the disk; scanimage leaves that
        // to the system, so the peer syncs what it wrote just as durably.
        for (const QString& written : {page, config.path()}) {
            const int file = ::open(QFile::encodeName(written), O_RDONLY | O_CLOEXEC);
            if (file < 0 || ::fsync(file) != 0)
                throw Error("Could not sync " + written);
            ::close(file);
        }
    };
    return compareTimes(ours, scanimage, 9);
}

const Benchmark first("scan.first", measureFirst);

} // namespace
} // namespace orvand
