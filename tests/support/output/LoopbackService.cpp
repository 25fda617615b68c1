/*
 * Answers HTTPS requests on the loopback address with the current status and answer, and records
 * each request. The constructor makes a certificate, connects the signals and listens; serve()
 * then runs from socket signals, so this thread's event loop must be running.
 */
#include "support/output/LoopbackService.h"

#include "support/platform/Testing.h"

#include <QRegularExpression>
#include <QSslKey>
#include <QUuid>

namespace orvand {

LoopbackService::LoopbackService(Certificate certificate)
{
    const QByteArray pem =
        runTool("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                            "-keyout", "-", "-subj", "/CN=" + QUuid::createUuid().toString(QUuid::Id128),
                            "-addext", "subjectAltName=IP:127.0.0.1"});
    QSslConfiguration own = QSslConfiguration::defaultConfiguration();
    // The tool's output holds both key and certificate, and each class picks out its own PEM
    // block.
    own.setLocalCertificate(QSslCertificate(pem));
    own.setPrivateKey(QSslKey(pem, QSsl::Ec));
    own.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(own);
    if (certificate == Certificate::Trusted) {
        // The default reaches only configurations taken from it afterwards, so the service has to
        // exist before its clients set up their connections.
        QSslConfiguration clients = QSslConfiguration::defaultConfiguration();
        clients.addCaCertificate(own.localCertificate());
        QSslConfiguration::setDefaultConfiguration(clients);
    }

    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
        QTcpSocket* socket = server_.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { serve(*socket); });
        // Bytes may have arrived before readyRead was connected, and no signal would report them
        // again.
        serve(*socket);
    });
    server_.listen(QHostAddress::LocalHost);
}

void LoopbackService::serve(QTcpSocket& socket)
{
    // Peeking leaves an incomplete request in the socket, so the next call sees it from its start.
    const QByteArray arrived = socket.peek(socket.bytesAvailable());
    const qsizetype headEnd = arrived.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const Request request{arrived.left(headEnd), arrived.mid(headEnd + 4)};
    static const QRegularExpression length("Content-Length: (\\d+)");
    // Without the header the capture is empty and counts as 0, so a request without a body passes
    // at once. With a length of 10 and 6 bytes here, it waits.
    if (request.body.size() < length.match(QString::fromLatin1(request.head)).captured(1).toInt())
        return;
    socket.skip(arrived.size());
    requests << request;
    socket.write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(answer.size()) +
                 "\r\n\r\n" + answer);
}

} // namespace orvand
