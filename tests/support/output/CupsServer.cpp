/*
 * Runs a private cupsd in a temporary folder and reads back what it printed. The constructor
 * writes the configuration, starts the daemon, waits for its socket to answer, points the CUPS
 * client at it and only then creates the queue. A job leaves two traces: the document kept in the
 * spool and the PDF that the queue writes. printedPaper() waits for both and compares nothing
 * itself; it reports their page sizes.
 */
#include "support/output/CupsServer.h"

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "support/platform/OutsidePrograms.h"
#include "support/platform/Testing.h"

#include <QFile>
#include <QLocalSocket>
#include <QTest>

#include <cups/cups.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <csignal>

namespace orvand {
namespace {

// In milliseconds; it limits both the wait for the server to start and the wait for a job.
constexpr int kPatience = 30000;

// Everything in the one folder. Run as root, cupsd runs the filters as "lp", which must reach the
// folder and write the temporary one.
const QString kFiles = R"(ServerRoot %1
RequestRoot %1/spool
CacheDir %1/cache
StateDir %1/state
TempDir %1/tmp
ErrorLog %1/error_log
AccessLog %1/access_log
PageLog %1/page_log
FileDevice Yes
)";

// PreserveJobFiles keeps the documents in the spool after printing, where printedPaper() looks for
// them. With abort-job a failed job is dropped and the queue goes on, instead of stopping for the
// jobs behind it. The policy asks for no login, so lpadmin can set up the queue unattended.
const QString kServer = R"(Listen %1/socket
Browsing No
PreserveJobFiles Yes
WebInterface No
DefaultAuthType None
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// A photo printer that defaults to Letter, prints to the edges and takes PDF as it is. Beside the
// standard options it has one of its own maker's, under a name of the maker's own.
const QByteArray kDriver = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "FOTO.PPD"
*Manufacturer: "Orvand"
*Product: "(Foto)"
*ModelName: "Foto"
*ShortNickName: "Foto"
*NickName: "Foto"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A5/A5: "<</PageSize[420 595]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion A5/A5: "<</PageSize[420 595]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "0 0 612 792"
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea A5/A5: "0 0 420 595"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*PaperDimension A5/A5: "420 595"
*OpenGroup: General/General
*OpenUI *MediaType/Media Type: PickOne
*OrderDependency: 20 AnySetup *MediaType
*DefaultMediaType: Plain
*MediaType Plain/Plain Paper: ""
*MediaType Glossy/Glossy Photo Paper: ""
*MediaType Transparency/Transparency: ""
*CloseUI: *MediaType
*OpenUI *InputSlot/Media Source: PickOne
*OrderDependency: 20 AnySetup *InputSlot
*DefaultInputSlot: Auto
*InputSlot Auto/Auto Select: ""
*InputSlot Tray1/Tray 1: ""
*InputSlot Manual/Manual Feed: ""
*CloseUI: *InputSlot
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 20 AnySetup *Resolution
*DefaultResolution: 600dpi
*Resolution 300dpi/300 DPI: ""
*Resolution 600dpi/600 DPI: ""
*CloseUI: *Resolution
*OpenUI *ColorModel/Color Model: PickOne
*OrderDependency: 20 AnySetup *ColorModel
*DefaultColorModel: RGB
*ColorModel RGB/RGB Color: ""
*ColorModel Gray/Grayscale: ""
*CloseUI: *ColorModel
*OpenUI *OutputBin/Output Bin: PickOne
*OrderDependency: 20 AnySetup *OutputBin
*DefaultOutputBin: FaceDown
*OutputBin FaceDown/Face Down: ""
*OutputBin FaceUp/Face Up: ""
*CloseUI: *OutputBin
*OpenUI *FotoGlaze/Glaze Finish: PickOne
*OrderDependency: 20 AnySetup *FotoGlaze
*DefaultFotoGlaze: Silk
*FotoGlaze Silk/Silk Lustre: ""
*FotoGlaze Pearl/Pearl Sheen: ""
*CloseUI: *FotoGlaze
*CloseGroup: General
)ppd";

/// The client library keeps the first server that it finds for the rest of the thread, and new threads
/// look in the environment.
void useServer(const QString& socket)
{
    // The variable also reaches the programs started from here, while cupsSetServer() covers the
    // calling thread alone, so the two are changed together. Null returns the library to its
    // default.
    if (socket.isEmpty()) {
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    } else {
        qputenv("CUPS_SERVER", socket.toUtf8());
        cupsSetServer(socket.toUtf8().constData());
    }
}

} // namespace

// Throws when the daemon does not answer in time. The destructor does not run then, but the
// members' do: daemon_ is declared last and goes first, killing the process, and folder_ follows.
// The client is pointed at the socket only after the daemon has answered, so a failed start leaves
// it as it was.
CupsServer::CupsServer() : folder_(QDir::tempPath() + "/orvand-cups-XXXXXX")
{
    const QString root = folder_.path();
    // QTemporaryDir admits the owner alone, which would shut out filters that run under another
    // account.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(root, open);
    QDir(root).mkpath("tmp");
    // Like /tmp: everybody writes, nobody removes another's file.
    ::chmod(QFile::encodeName(root + "/tmp").constData(), 01777);
    // A single arg() call fills each %1 in the text, so all the paths lead into this folder.
    replaceFile(root + "/cups-files.conf", kFiles.arg(root).toUtf8());
    replaceFile(root + "/cupsd.conf", kServer.arg(root).toUtf8());
    replaceFile(root + "/foto.ppd", kDriver);

    const QString socket = root + "/socket";
    // A test program that crashes takes its server along.
    daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With -f cupsd stays in the foreground, so daemon_ is the server itself and terminate()
    // reaches it.
    daemon_.start(outsideProgram("cupsd"),
                  {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
    // Only a connection that succeeds shows that cupsd is listening; each try lasts up to 100 ms.
    const auto answers = [&] {
        QLocalSocket probe;
        probe.connectToServer(socket);
        return probe.waitForConnected(100);
    };
    if (!QTest::qWaitFor(answers, kPatience))
        throw Error("cupsd did not start: " + daemon_.readAllStandardError() + readFile(root + "/error_log"));
    useServer(socket);
    // After -p, -E enables the queue and lets it accept jobs; before it, the same letter would ask
    // for encryption. The file device needs the FileDevice line in the configuration, and writes
    // each job over the one before.
    runTool("lpadmin", {"-h", socket, "-p", "Foto", "-E", "-v", "file://" + root + "/job.pdf", "-P",
                        root + "/foto.ppd"});
}

CupsServer::~CupsServer()
{
    // Back to the server that the test program gave every test, which prints nowhere.
    useServer(qEnvironmentVariable("ORVAND_TEST_NO_PRINT_SERVER"));
    daemon_.terminate();
    // The folder must outlast the process that writes into it, so even after kill() the end is
    // awaited before the members are destroyed.
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
}

QString CupsServer::printedPaper() const
{
    const QString socket = folder_.filePath("socket");
    // Both conditions are needed. A completed job alone could be an earlier one while the last
    // still prints, and an empty queue alone could mean that no job has arrived yet.
    const auto done = [&] {
        return runTool("lpstat", {"-h", socket, "-W", "completed", "-o", "Foto"}).contains("Foto-") &&
               runTool("lpstat", {"-h", socket, "-o", "Foto"}).isEmpty();
    };
    if (!QTest::qWaitFor(done, kPatience))
        throw Error("The queue put out no job: " + readFile(folder_.filePath("error_log")).right(2000));
    // The line break put in front lets the search match only at the start of a line, the first
    // line included. "Page size:      595 x 842 pts (A4)" gives "595 x 842 pts (A4)".
    const auto pageSize = [](const QString& file) {
        const QString info = '\n' + QString::fromUtf8(runTool("pdfinfo", {file}));
        return info.section("\nPage size:", 1).section('\n', 0, 0).trimmed();
    };
    // cupsd starts document names with "d", followed by the job number padded with zeros, as in
    // d00001-001, so the last by name belongs to the newest job.
    const QStringList sent = QDir(folder_.filePath("spool")).entryList({"d*"}, QDir::Files, QDir::Name);
    if (sent.isEmpty())
        throw Error("The queue kept no document");
    return pageSize(folder_.filePath("spool/" + sent.last())) + " on " +
           pageSize(folder_.filePath("job.pdf"));
}

} // namespace orvand
