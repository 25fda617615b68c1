// A stand-in for the device helper, with one scanner and cameras that show a folder's files. It scans a plain
// grey page, unless the file named by ORVAND_STANDIN_FAULT_FILE holds a fault for the next scan, which it
// takes and removes: "hang-read", "hang-cancel", "crash" in the middle of a page, "crash-rows" after half the
// rows of a streamed grey page, "garbage", or "retire": a paper jam told by a helper whose driver is stuck,
// which then ends. "crash-list" crashes in the next search for scanners instead, "garbage-list" answers it
// with bytes that are no message, "hang-open" hangs in opening the scanner, and "end-idle" ends the stand-in
// once the scanner is closed. "warm-up" is a scanner that is silent far longer than a read may take before
// its page starts, and "stall" one whose reads bring nothing after the first, while its progress goes on
// being told. "bad-page" streams a page whose row bytes are fewer than its width, and "bad-rows" one whose
// rows come in pieces that are not whole rows: well framed, so that only the page's own checks can refuse
// them. "offline" fails the scan as a driver does whose scanner was unplugged, and goes on answering. A
// camera's next fetch meets "hang-fetch", "crash-fetch" or "garbage-fetch".

#include "platform/devices/DeviceChannel.h"
#include "platform/devices/ScannerMessages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <map>

namespace orvand::device {
namespace {

/// Short, so that a test sees a hanging read soon, unless a test asks for a driver that takes its time.
quint32 readTimeoutMs()
{
    bool given = false;
    const quint32 chosen = qEnvironmentVariableIntValue("ORVAND_STANDIN_READ_TIMEOUT_MS", &given);
    return given ? chosen : 500;
}

/// A fault is left in its file for the request that it belongs to.
QByteArray takeFault(const QByteArrayList& mine)
{
    QFile file(qEnvironmentVariable("ORVAND_STANDIN_FAULT_FILE"));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray fault = file.readAll().trimmed();
    if (!mine.contains(fault))
        return {};
    file.remove();
    return fault;
}

[[noreturn]] void hang()
{
    for (;;)
        QThread::sleep(60);
}

QByteArray progress(quint64 bytes)
{
    return MessageWriter(Kind::Progress).add(bytes).finish();
}

QByteArray page()
{
    ScanPage grey = ScanPage::blank(3, 120, 90);
    grey.bytes.fill('\x80');
    grey.dotsX = grey.dotsY = 3937;
    return pageMessage(grey);
}

/// The start of a grey page of 120 x 90 in one pass, with the row bytes told, and rows sent in the pieces
/// given.
void streamRows(DeviceChannel& channel, qint32 rowBytes, const QList<qsizetype>& pieces)
{
    channel.send(MessageWriter(Kind::PageStart)
                     .add(quint8(1))
                     .add(qint32(120))
                     .add(qint32(90))
                     .add(rowBytes)
                     .add(qint32(3937))
                     .add(qint32(3937))
                     .finish());
    for (const qsizetype size : pieces) {
        const QByteArray rows(size, '\x80');
        channel.send(MessageWriter(Kind::Rows).addRest(rows.constData(), rows.size()).finish());
    }
}

/// As streamRows, and the page's end.
void streamPage(DeviceChannel& channel, qint32 rowBytes, const QList<qsizetype>& pieces)
{
    streamRows(channel, rowBytes, pieces);
    channel.send(MessageWriter(Kind::PageEnd).finish());
}

bool endWhenClosed = false;

/// A camera's folder, and the files it has told of.
struct Camera {
    QString folder;
    std::optional<QSet<QString>> announced;
};

QStringList filesIn(const Camera& camera)
{
    QStringList found;
    for (QDirIterator files(camera.folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        found.append('/' + QDir(camera.folder).relativeFilePath(files.next()));
    found.sort();
    return found;
}

QStringList newFilesIn(Camera& camera)
{
    const QStringList present = filesIn(camera);
    if (!camera.announced)
        camera.announced = QSet<QString>(present.begin(), present.end());
    QStringList found;
    for (const QString& path : present) {
        if (!camera.announced->contains(path))
            found.append(path);
    }
    camera.announced->unite(QSet<QString>(found.begin(), found.end()));
    return found;
}

QByteArray fetch(DeviceChannel& channel, const Camera& camera, const QString& path)
{
    const QByteArray fault = takeFault({"hang-fetch", "crash-fetch", "garbage-fetch"});
    if (fault == "hang-fetch")
        hang();
    if (fault == "crash-fetch")
        std::abort();
    if (fault == "garbage-fetch") {
        channel.send(QByteArray::fromHex("deadbeefdeadbeefdeadbeefdeadbeef"));
        hang();
    }
    QFile file(camera.folder + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void scan(DeviceChannel& channel)
{
    const QByteArray fault =
        takeFault({"hang-read", "hang-cancel", "crash", "crash-rows", "retire", "garbage", "end-idle",
                   "warm-up", "stall", "bad-page", "bad-rows", "offline"});
    if (fault == "warm-up") {
        QThread::msleep(6 * readTimeoutMs());
        return channel.send(page());
    }
    channel.send(progress(1000));
    if (fault == "hang-read")
        hang();
    if (fault == "offline") {
        return channel.send(MessageWriter(Kind::Error)
                                .add(quint8(DeviceFault::Offline))
                                .add("Error during device I/O")
                                .finish());
    }
    if (fault == "stall") {
        for (;;) {
            channel.send(progress(1000));
            QThread::msleep(100);
        }
    }
    if (fault == "hang-cancel") {
        for (quint64 bytes = 2000; !channel.hasInput(); bytes += 1000) {
            channel.send(progress(bytes));
            QThread::msleep(50);
        }
        hang();
    }
    if (fault == "crash") {
        const QByteArray whole = page();
        channel.send(whole.first(whole.size() / 2));
        std::abort();
    }
    if (fault == "crash-rows") {
        // What was sent is still there to be read once the stand-in is gone.
        streamRows(channel, 120, {15 * 120, 15 * 120, 15 * 120});
        std::abort();
    }
    if (fault == "retire") {
        channel.send(MessageWriter(Kind::Retiring).finish());
        channel.send(MessageWriter(Kind::Error)
                         .add(quint8(DeviceFault::Jammed))
                         .add("Document feeder jammed")
                         .finish());
        std::exit(0);
    }
    if (fault == "garbage") {
        channel.send(QByteArray::fromHex("deadbeefdeadbeefdeadbeefdeadbeef"));
        hang();
    }
    if (fault == "bad-page")
        return streamPage(channel, 60, {90 * 60});
    if (fault == "bad-rows")
        return streamPage(channel, 120, {180, 90 * 120 - 180});
    channel.send(page());
    endWhenClosed = fault == "end-idle";
}

void serve(DeviceChannel& channel)
{
    channel.send(MessageWriter(Kind::Hello).add(kVersion).add(readTimeoutMs()).finish());
    quint32 opened = 0;
    std::map<quint32, Camera> cameras;
    for (;;) {
        MessageReader request = *channel.receive();
        MessageWriter reply(Kind::Reply);
        switch (request.kind()) {
        case Kind::ListScanners:
            if (const QByteArray fault = takeFault({"crash-list", "garbage-list"}); fault == "crash-list") {
                std::abort();
            } else if (fault == "garbage-list") {
                channel.send(QByteArray::fromHex("deadbeefdeadbeefdeadbeefdeadbeef"));
                continue;
            }
            writeScanners(reply, {{"standin:0", "Orvand stand-in", "Orvand", "stand-in", "virtual device"}});
            break;
        case Kind::Open:
            if (!takeFault({"hang-open"}).isEmpty())
                hang();
            reply.add(++opened);
            break;
        case Kind::Options:
            writeOptions(reply, {});
            break;
        case Kind::Set:
        case Kind::ButtonDown:
            reply.add(false);
            break;
        case Kind::Value:
            reply.add(QVariant());
            break;
        case Kind::Format:
            writeFormat(reply, {120, 90, 24, 100});
            break;
        case Kind::Scan:
            scan(channel);
            continue;
        case Kind::Cancel:
            continue;
        case Kind::ListCameras:
            reply.add(quint32(0));
            break;
        case Kind::OpenCamera: {
            request.text();
            cameras[++opened].folder = request.text().remove(QRegularExpression("^disk:"));
            reply.add(opened);
            break;
        }
        case Kind::CloseCamera:
            cameras.erase(request.number());
            break;
        case Kind::Files:
            reply.add(filesIn(cameras[request.number()]));
            break;
        case Kind::NewFiles:
            reply.add(newFilesIn(cameras[request.number()]));
            break;
        case Kind::Summary:
            reply.add("Orvand stand-in camera");
            break;
        case Kind::Fetch: {
            const Camera& camera = cameras[request.number()];
            reply.add(fetch(channel, camera, request.text()));
            break;
        }
        default:
            break;
        }
        channel.send(reply.finish());
        if (request.kind() == Kind::Close && endWhenClosed)
            std::raise(SIGKILL);
    }
}

} // namespace
} // namespace orvand::device

int main()
{
    std::signal(SIGPIPE, SIG_IGN);
    try {
        orvand::device::DeviceChannel channel(orvand::device::kChannelDescriptor);
        orvand::device::serve(channel);
    } catch (const std::exception&) {
        return 0;
    }
}
