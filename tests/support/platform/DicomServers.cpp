/*
 * Runs Orthanc, dcmqrscp and storescp as child processes for tests to talk to. Each constructor
 * hands start a function that writes the server's configuration and returns its command line. That
 * function is kept and called anew for each attempt and each restart, so the configuration follows
 * the ports just picked. A server counts as started once it answers a DICOM echo, and its output
 * goes to a log file that serves error messages and the reading of move requests.
 */
#include "support/platform/DicomServers.h"

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "support/platform/OutsidePrograms.h"
#include "support/platform/Testing.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTcpServer>

#include <csignal>
#include <sys/prctl.h>

namespace orvand {
namespace {

/// Below the range that the system hands out, where any connection could take it before we listen.
int quietPort()
{
    for (;;) {
        // The upper bound is excluded, so the highest port is 31999; Linux by default hands out
        // ports from 32768.
        const int port = QRandomGenerator::system()->bounded(12'000, 32'000);
        // The temporary listener closes as soon as the test is made, which leaves the port free
        // for the server.
        if (QTcpServer().listen(QHostAddress::AnyIPv4, port))
            return port;
    }
}

} // namespace

DicomTestServer::DicomTestServer() : folder_(scratchFolder()) {}

void DicomTestServer::start(QString program, std::function<QStringList()> arguments)
{
    program_ = program;
    arguments_ = arguments;
    process_.setChildProcessModifier([] {
        // This runs in the child before the server program is loaded. The kernel then kills the
        // server if the test crashes. Linux ties the signal to the thread that started the child,
        // so that thread must live as long as the server is needed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("TCP_NODELAY", "1", 1);
    });
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // With the channels merged, error output lands here too. The file is emptied at each start, so
    // after a restart the log covers the new run only.
    process_.setStandardOutputFile(folder_ + "/log");
    bool answers = false;
    // The wait ends on an answer or when the process has ended, for instance because its port was
    // taken, so a failed attempt need not use up the time-out. Only an answer sets the flag that
    // ends the loop.
    const auto answersOrEnded = [&] {
        try {
            DicomClient(peer).Echo();
            return answers = true;
        } catch (const Error&) {
            return process_.state() == QProcess::NotRunning;
        }
    };
    for (int attempt = 0; attempt < 3 && !answers; ++attempt) {
        // QProcess does not start a second program while one is running, so an earlier attempt, or
        // the server being restarted, is ended first.
        stop();
        peer.port = quietPort();
        localPort = quietPort();
        // The arguments are asked for only now, as the function reads the two ports set above.
        process_.start(program, arguments());
        (void)eventually(answersOrEnded);
    }
    if (!answers)
        throw Error(program + " did not start: " + QString::fromUtf8(readFile(folder_ + "/log")));
}

void DicomTestServer::stop()
{
    process_.kill();
    process_.waitForFinished();
}

QString DicomTestServer::log() const
{
    return QString::fromUtf8(readFile(folder_ + "/log"));
}

void DicomTestServer::store(const DicomDataSet& object) const
{
    DicomClient(peer).StoreToServer(object, TransferCode::Unknown);
}

OrthancServer::OrthancServer(const QString& localAe, bool overwritesInstances, std::optional<int> idleSeconds)
{
    // The title must be set before start, whose function writes it into the configuration.
    peer.localAe = localAe;
    // The options are captured by value because restart calls this function long after the
    // constructor has returned.
    start(outsideProgram("Orthanc"), [this, overwritesInstances, idleSeconds] {
        httpPort_ = quietPort();
        // Storage and index stay in the object's folder, which is the same at each start, so
        // stored objects outlast a change of ports.
        QJsonObject configuration{
            {"StorageDirectory", folder_},
            {"IndexDirectory", folder_},
            {"SyncStorageArea", false},
            {"OverwriteInstances", overwritesInstances},
            {"SaveJobs", false},
            {"HttpPort", httpPort_},
            {"HttpThreadsCount", 2},
            {"DicomAet", peer.remoteAe},
            {"DicomPort", peer.port},
            {"DicomCheckCalledAet", true},
            {"DicomModalities", QJsonObject{{"orvand", QJsonArray{peer.localAe, peer.host, localPort}}}}};
        if (idleSeconds)
            configuration.insert("DicomScpTimeout", *idleSeconds);
        replaceFile(folder_ + "/orthanc.json", QJsonDocument(configuration).toJson());
        return idleSeconds ? QStringList{"--verbose", folder_ + "/orthanc.json"}
                           : QStringList{folder_ + "/orthanc.json"};
    });
}

QByteArray OrthancServer::get(const QString& path) const
{
    QNetworkAccessManager network;
    // A proxy set for the application would otherwise be asked for a loopback address.
    network.setProxy(QNetworkProxy::NoProxy);
    QByteArray answer;
    // The web interface opens a moment after the DICOM port.
    const auto answered = [&] {
        QNetworkReply* reply =
            network.get(QNetworkRequest(QUrl(QString("http://127.0.0.1:%1").arg(httpPort_) + path)));
        const bool finished = eventually([reply] { return reply->isFinished(); });
        answer = reply->readAll();
        // Only a refused connection leads to another request. Any other error, such as 404, counts
        // as an answer, and its body is returned.
        return finished && reply->error() != QNetworkReply::ConnectionRefusedError;
    };
    if (!eventually(answered))
        throw Error("Orthanc does not answer " + path);
    return answer;
}

QueryRetrieveServer::QueryRetrieveServer(const QStringList& options)
{
    start(outsideProgram("dcmqrscp"), [this, options] {
        const QString configuration = "NetworkTCPPort = %1\nMaxPDUSize = 16384\nMaxAssociations = 16\n"
                                      "HostTable BEGIN\norvand = (%2, %3, %4)\nHostTable END\n"
                                      "VendorTable BEGIN\nVendorTable END\n"
                                      "AETable BEGIN\n%5 %6 RW (200, 1024mb) ANY\nAETable END\n";
        replaceFile(folder_ + "/dcmqrscp.cfg", configuration
                                                   .arg(QString::number(peer.port), peer.localAe, peer.host,
                                                        QString::number(localPort), peer.remoteAe, folder_)
                                                   .toUtf8());
        return QStringList{"--verbose", "--config", folder_ + "/dcmqrscp.cfg"} + options;
    });
}

QStringList QueryRetrieveServer::moveRequests() const
{
    QStringList requests;
    // What precedes the first heading is no request and is dropped. In each block the first
    // unbroken run of attribute lines is taken, so later log lines of the same form stay out. A
    // request without attributes still gives an empty entry.
    for (const QString& block : log().split("Move SCP Request Identifiers:").mid(1)) {
        QStringList attributes;
        for (const QString& line : block.split('\n'))
            if (line.startsWith("I: ("))
                attributes.append(line.mid(3).simplified());
            else if (!attributes.isEmpty())
                break;
        requests.append(attributes.join('\n'));
    }
    return requests;
}

StoreServer::StoreServer(const QString& sopClass, const QStringList& syntaxes)
{
    start(outsideProgram("storescp"), [this, sopClass, syntaxes] {
        // The first context is the DICOM echo, with uncompressed syntaxes of its own. Without it a
        // server that takes only compressed objects could not answer the echo that start waits
        // for.
        QString configuration = "[[TransferSyntaxes]]\n[Uncompressed]\nTransferSyntax1 = "
                                "1.2.840.10008.1.2.1\nTransferSyntax2 = 1.2.840.10008.1.2\n[Only]\n";
        // The keys count from 1, so two syntaxes become TransferSyntax1 and TransferSyntax2.
        for (int i = 0; i < syntaxes.size(); ++i)
            configuration += QString("TransferSyntax%1 = %2\n").arg(i + 1).arg(syntaxes[i]);
        configuration += "[[PresentationContexts]]\n[Contexts]\n"
                         "PresentationContext1 = 1.2.840.10008.1.1\\Uncompressed\n"
                         "PresentationContext2 = " +
                         sopClass +
                         "\\Only\n"
                         "[[Profiles]]\n[Test]\nPresentationContexts = Contexts\n";
        replaceFile(folder_ + "/storescp.cfg", configuration.toUtf8());
        // storescp does not make its output folder and will not start without it. On a restart the
        // folder is already there, with its files.
        QDir(folder_).mkpath("stored");
        return QStringList{"--config-file",
                           folder_ + "/storescp.cfg",
                           "Test",
                           "--aetitle",
                           peer.remoteAe,
                           "--output-directory",
                           folder_ + "/stored",
                           QString::number(peer.port)};
    });
}

QStringList StoreServer::files() const
{
    QStringList paths;
    // The order is by file name and need not be the order of arrival.
    for (const QString& name : QDir(folder_ + "/stored").entryList(QDir::Files, QDir::Name))
        paths.append(folder_ + "/stored/" + name);
    return paths;
}

} // namespace orvand
