#pragma once
// The maker's service on loopback: a TLS server that records requests and gives a set answer.

#include <QSslServer>

namespace orvand {

class LoopbackService {
public:
    enum class Certificate { Trusted, Untrusted };
    struct Request {
        QByteArray head;
        QByteArray body;
    };
    static constexpr auto marker = "Authentication is required!";

    explicit LoopbackService(Certificate certificate = Certificate::Trusted);

    QString endpoint() const { return "127.0.0.1:" + QString::number(server_.serverPort()); }

    QByteArray status = "200 OK";
    QByteArray answer = marker;
    QList<Request> requests;

private:
    void serve(QTcpSocket& socket);

    QSslServer server_;
};

} // namespace orvand
