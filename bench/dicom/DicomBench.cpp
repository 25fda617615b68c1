/*
 * Compares our DICOM sources with DCMTK in two tasks: fetching a patient's images from an Orthanc
 * server, and finding one patient's files in a folder. Each measurement prepares its objects first
 * and passes two closures to compareTimes. Our side of both tasks checks its result with
 * expectCount inside the timed work, so a run that finds too few objects throws instead of giving
 * a good time.
 */
#include "bench/Benchmark.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "records/dicom/DicomImageData.h"
#include "records/sources/DicomDirHandler.h"
#include "records/sources/DicomHandler.h"
#include "support/platform/DicomObjects.h"
#include "support/platform/DicomServers.h"
#include "support/platform/Testing.h"

#include <QTemporaryDir>

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

namespace orvand {
namespace {

void expectCount(qsizetype actual, qsizetype expected)
{
    if (actual != expected)
        throw Error(QString("%1 objects in place of %2").arg(actual).arg(expected));
}

Figures measureMove()
{
    constexpr int kImages = 100;
    const OrthancServer server;
    // The stored objects leave patientId at its default, so a default TestObject tells which
    // patient to ask for.
    const QString patientId = TestObject().patientId;
    for (int i = 1; i <= kImages; ++i)
        server.store(*TestObject{.instance = i, .bits = 12, .size = {1200, 900}}.make());

    const DicomPeer& peer = server.peer;
    DicomHandler source({.IncludeInMove = true},
                        {peer.localAe, server.localPort, peer.remoteAe, peer.host, peer.port});
    const auto ours = [&] {
        const DicomRecords records = source.GetImages(patientId, {}, kImages);
        // Counting PixelData shows that whole images arrived, not just their headers.
        expectCount(std::ranges::count_if(
                        records, [](const auto& r) { return r->attributes().HasValue(tags::PixelData); }),
                    kImages);
    };
    // The peer is spared both the disk and the wait for delayed acknowledgements.
    qputenv("TCP_NODELAY", "1");
    const auto movescu = [&] {
        // The move destination, -aem, is movescu's own title, so the server sends the images back
        // to the port given by --port, the same one that our source uses.
        runTool("movescu",
                {"--patient", "--ignore", "-aet", peer.localAe, "-aem", peer.localAe, "-aec", peer.remoteAe,
                 "--port", QString::number(server.localPort), "-k", "0008,0052=PATIENT", "-k",
                 "0010,0020=" + patientId, peer.host, QString::number(peer.port)});
    };
    return compareTimes(ours, movescu, 5);
}

Figures measureFolder()
{
    constexpr int kFiles = 5000;
    constexpr int kPatients = 250;
    const QTemporaryDir root;
    for (int i = 0; i < kFiles; ++i) {
        QFile file(root.filePath(QString("IM%1").arg(i)));
        file.open(QIODevice::WriteOnly);
        // File i belongs to patient i % 250, so P7 has IM7, IM257 and so on up to IM4757, which
        // makes 5000 / 250 = 20 files spread over the folder.
        file.write(
            TestObject{.patientId = QString("P%1").arg(i % kPatients), .instance = i}.make()->toFileBytes());
    }

    const auto ours = [&] {
        // A new source each time, which knows no file yet.
        DicomDirHandler source({}, {root.path() + '/'});
        expectCount(source.GetImages("P7", {}, 0).size(), kFiles / kPatients);
    };
    const auto dcmtk = [&] {
        int found = 0;
        for (const QString& name : QDir(root.path()).entryList(QDir::Files, QDir::Unsorted)) {
            DcmFileFormat file;
            // Reading stops at the pixel data, as the patient id comes before it. The file names
            // do not tell the patient, so each file has to be opened.
            file.loadFileUntilTag(QFile::encodeName(root.filePath(name)).constData(), EXS_Unknown,
                                  EGL_noChange, DCM_MaxReadLength, ERM_autoDetect, DCM_PixelData);
            OFString id;
            file.getDataset()->findAndGetOFString(DCM_PatientID, id);
            found += id == "P7";
        }
        expectCount(found, kFiles / kPatients);
    };
    return compareTimes(ours, dcmtk, 5);
}

const Benchmark move("dicom.move", measureMove);
const Benchmark folder("dicom.folder", measureFolder);

} // namespace
} // namespace orvand
