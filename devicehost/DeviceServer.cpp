/*
 * Serves scanner and camera requests from the channel, one after the other. run() greets the
 * program and then loops: it receives a message, lets answer() call the driver, and sends back the
 * reply or the failure that was thrown. A scan differs, since it sends its page in pieces through
 * the PageSink overrides while cancelled(), called from inside the scan, reads the same channel
 * for a cancel. Open scanners and cameras are addressed by number. A stuck driver ends the loop
 * after its last answer.
 */
#include "DeviceServer.h"

#include "platform/devices/ScannerMessages.h"

#include <csignal>

namespace orvand {

using namespace device;

namespace {

// The shortest time between two progress messages, so that a scan read in many small pieces does
// not flood the channel.
constexpr qint64 kProgressMs = 100;

QByteArray failure(DeviceFault fault, const QString& text)
{
    return MessageWriter(Kind::Error).add(quint8(fault)).add(text).finish();
}

} // namespace

DeviceServer::DeviceServer(DeviceChannel& channel) : channel_(channel) {}

void DeviceServer::run()
{
    channel_.send(MessageWriter(Kind::Hello).add(kVersion).add(kReadTimeoutMs).finish());
    for (;;) {
        MessageReader request = *channel_.receive();
        std::optional<QByteArray> reply;
        // An exception from a driver becomes the answer and the loop goes on, so a failed request
        // does not cost the other open devices.
        try {
            reply = answer(request);
        } catch (const DeviceError& error) {
            reply = failure(error.fault(), error.message());
        } catch (const ProtocolError&) {
            // A broken protocol is not answered; it leaves run() and so ends the serving.
            throw;
        } catch (const std::exception& error) {
            reply = failure(DeviceFault::Other, errorText(error));
        }
        // Drivers reset this signal, after which a closed channel would end the helper without a word.
        std::signal(SIGPIPE, SIG_IGN);
        // Closing a scanner or breaking off a scan can find the driver stuck, so this is asked
        // after each request. Retiring goes out ahead of the reply, which is then the last
        // message.
        if (scanners_.stuck())
            channel_.send(MessageWriter(Kind::Retiring).finish());
        if (reply)
            channel_.send(*reply);
        if (scanners_.stuck())
            return;
    }
}

GphotoCamera& DeviceServer::camera(quint32 number)
{
    // The operator [] would add an empty entry for an unknown number.
    const auto found = cameras_.find(number);
    if (found == cameras_.end())
        throw DeviceError(DeviceFault::Other, QString("No camera is open as %1").arg(number));
    return *found->second;
}

std::optional<QByteArray> DeviceServer::answer(MessageReader& request)
{
    // Cases that break send this reply even when nothing was added to it, as for Close, so the
    // program learns that the work is done.
    MessageWriter reply(Kind::Reply);
    switch (request.kind()) {
    case Kind::ListScanners: {
        const bool searchAnew = request.boolean();
        request.end();
        writeScanners(reply, scanners_.list(searchAnew));
        break;
    }
    case Kind::Open: {
        const QString address = request.text();
        request.end();
        reply.add(scanners_.open(address));
        break;
    }
    case Kind::Close: {
        const quint32 scanner = request.number();
        request.end();
        scanners_.close(scanner);
        break;
    }
    case Kind::ButtonDown: {
        const QString address = request.text();
        request.end();
        reply.add(scanners_.isScanButtonDown(address));
        break;
    }
    case Kind::Options: {
        const quint32 scanner = request.number();
        request.end();
        writeOptions(reply, scanners_.options(scanner));
        break;
    }
    case Kind::Set: {
        const quint32 scanner = request.number();
        const QString name = request.text();
        const QVariant value = request.variant();
        request.end();
        reply.add(scanners_.set(scanner, name, value));
        break;
    }
    case Kind::Value: {
        const quint32 scanner = request.number();
        const QString name = request.text();
        request.end();
        reply.add(scanners_.value(scanner, name));
        break;
    }
    case Kind::Format: {
        const quint32 scanner = request.number();
        request.end();
        writeFormat(reply, scanners_.format(scanner));
        break;
    }
    case Kind::Scan: {
        const quint32 scanner = request.number();
        request.end();
        // The page has gone out through the sink when this returns, so no reply follows it.
        scan(scanner);
        return std::nullopt;
    }
    case Kind::Cancel:
        // It crossed the end of the scan that it was meant for.
        return std::nullopt;
    case Kind::ListCameras: {
        request.end();
        const QList<CameraInfo> cameras = detectCameras();
        reply.add(quint32(cameras.size()));
        for (const CameraInfo& camera : cameras)
            reply.add(camera.model).add(camera.port);
        break;
    }
    case Kind::OpenCamera: {
        CameraInfo info;
        info.model = request.text();
        info.port = request.text();
        request.end();
        // Opened before it gets a number, so a camera that fails to open leaves no entry behind.
        // Numbers start at 1.
        auto camera = std::make_unique<GphotoCamera>(info);
        cameras_[++lastCamera_] = std::move(camera);
        reply.add(lastCamera_);
        break;
    }
    case Kind::CloseCamera: {
        const quint32 number = request.number();
        request.end();
        // An unknown number is passed over here, while closing an unknown scanner is a failure.
        cameras_.erase(number);
        break;
    }
    case Kind::Files:
    case Kind::NewFiles:
    case Kind::Summary: {
        const Kind kind = request.kind();
        GphotoCamera& open = camera(request.number());
        request.end();
        if (kind == Kind::Summary)
            reply.add(open.summary());
        else
            reply.add(kind == Kind::Files ? open.files() : open.newFiles());
        break;
    }
    case Kind::Fetch: {
        GphotoCamera& open = camera(request.number());
        const QString path = request.text();
        request.end();
        const QByteArray bytes = open.fetch(path);
        // Leaves 16 bytes of the largest message for what goes with the file's own bytes.
        if (bytes.size() > qsizetype(kLargestMessage) - 16)
            throw DeviceError(DeviceFault::Other, QString("%1 is too large to be fetched").arg(path));
        reply.add(bytes);
        break;
    }
    default:
        throw ProtocolError(
            QString("The program sent a request of unknown kind %1").arg(int(request.kind())));
    }
    return reply.finish();
}

bool DeviceServer::cancelled(qint64 received)
{
    // Only a cancel may arrive during a scan. Reading stops at the first one, so a second stays in
    // the channel until answer() drops it.
    while (!cancelled_ && channel_.hasInput()) {
        const MessageReader message = *channel_.receive();
        if (message.kind() != Kind::Cancel)
            throw ProtocolError("The program sent a request in the middle of a scan");
        cancelled_ = true;
    }
    // The clock restarts with each message: calls at 40, 80 and 120 ms send one message, at 120
    // ms, and the next is due from 220 ms on.
    if (!cancelled_ && sinceProgress_.elapsed() >= kProgressMs) {
        channel_.send(MessageWriter(Kind::Progress).add(quint64(received)).finish());
        sinceProgress_.start();
    }
    return cancelled_;
}

void DeviceServer::scan(quint32 scanner)
{
    // Without this reset, the cancel of an earlier scan would stop this one at its first question.
    cancelled_ = false;
    sinceProgress_.start();
    scanners_.scan(
        scanner, [this](qint64 received) { return cancelled(received); }, *this);
}

void DeviceServer::begin(int samples, int width, int height, int rowBytes, int dotsX, int dotsY)
{
    // If the scan fails after this, an Error takes the place of the remaining Rows and the
    // PageEnd.
    channel_.send(MessageWriter(Kind::PageStart)
                      .add(quint8(samples))
                      .add(qint32(width))
                      .add(qint32(height))
                      .add(qint32(rowBytes))
                      .add(qint32(dotsX))
                      .add(qint32(dotsY))
                      .finish());
}

void DeviceServer::rows(QByteArrayView bytes)
{
    // The header announces the length of the bytes, which then follow straight from the caller's
    // buffer.
    channel_.send(MessageWriter(Kind::Rows).finish(bytes.size()));
    channel_.send(bytes);
}

void DeviceServer::end()
{
    channel_.send(MessageWriter(Kind::PageEnd).finish());
}

void DeviceServer::whole(const ScanPage& page)
{
    sendPage(channel_, page);
}

} // namespace orvand
