#pragma once
// Real DICOM servers on loopback ports of their own, ended with the object. Each knows our title
// and our receiving port.

#include "platform/dicom/net/DicomClient.h"

#include <QProcess>

#include <optional>

namespace orvand {

class DicomTestServer {
public:
    ~DicomTestServer() { stop(); }

    void store(const DicomDataSet& object) const;
    void stop();
    /// What the server wrote on its output.
    QString log() const;
    /// With what it has stored, on other ports.
    void restart() { start(program_, arguments_); }

    DicomPeer peer{"ORVAND", "ARCHIVE", "127.0.0.1"};
    int localPort = 0;

protected:
    /// Tries other ports until the server answers, since a free one may be taken meanwhile.
    /// `arguments` writes the configuration for the ports chosen.
    void start(QString program, std::function<QStringList()> arguments);

    const QString folder_;
    DicomTestServer();

private:
    QString program_;
    std::function<QStringList()> arguments_;
    QProcess process_;
};

class OrthancServer : public DicomTestServer {
public:
    /// Without `overwritesInstances` a second store of an instance is answered with success and ignored.
    /// `idleSeconds` is how long it keeps an association on which nothing is asked; it logs verbosely then.
    explicit OrthancServer(const QString& localAe = "ORVAND", bool overwritesInstances = true,
                           std::optional<int> idleSeconds = std::nullopt);

    /// The answer of its web interface, for a path such as "/instances".
    QByteArray get(const QString& path) const;

private:
    int httpPort_ = 0;
};

/// DCMTK's dcmqrscp: strictly hierarchical, uncompressed only, and it returns no SOP class.
/// Its log holds the requests that it got.
class QueryRetrieveServer : public DicomTestServer {
public:
    /// With the stock configuration; `options` are added to its command line.
    explicit QueryRetrieveServer(const QStringList& options = {});

    /// The identifiers of the C-MOVE requests, as dcmdump prints them.
    QStringList moveRequests() const;
};

/// DCMTK's storescp, taking objects of one SOP class in the listed transfer syntaxes (UIDs) only.
class StoreServer : public DicomTestServer {
public:
    StoreServer(const QString& sopClass, const QStringList& syntaxes);

    /// The files that it stored.
    QStringList files() const;
};

} // namespace orvand
