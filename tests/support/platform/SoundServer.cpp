/*
 * Runs a pulseaudio daemon from a generated start script, with its socket and all its state in a
 * temporary folder. The constructor returns only when the socket accepts a connection, and only
 * then points PULSE_SERVER at it, so a failed start leaves this process's environment as it was.
 * The destructor puts the variable back before it ends the daemon.
 */
#include "support/platform/SoundServer.h"

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "support/platform/OutsidePrograms.h"

#include <QLocalSocket>
#include <QTest>

#include <sys/prctl.h>

#include <csignal>

namespace orvand {
namespace {

constexpr int kPatience = 30000;

// `%1` becomes the server's folder. The null source is what provides silence under a microphone's
// name.
const QString kModules = R"(load-module module-native-protocol-unix auth-anonymous=1 socket=%1/native
load-module module-null-source source_name=mikrofon description='Inbyggd mikrofon'
)";

} // namespace

SoundServer::SoundServer() : folder_(QDir::tempPath() + "/orvand-sound-XXXXXX")
{
    const QString root = folder_.path();
    replaceFile(root + "/default.pa", kModules.arg(root).toUtf8());
    // Its own home and runtime folders, so that it meets no other server's files.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "XDG_CONFIG_HOME"})
        environment.insert(name, root);
    environment.remove("PULSE_SERVER");
    daemon_.setProcessEnvironment(environment);
    daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // `-n` with `-F` loads the generated script alone, `--daemonize=no` keeps the daemon a child
    // of this process, and the idle time of -1 keeps it running without clients.
    daemon_.start(outsideProgram("pulseaudio"),
                  {"-n", "-F", root + "/default.pa", "--daemonize=no", "--exit-idle-time=-1",
                   "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr"});
    const QString socket = root + "/native";
    // Each try uses a new socket, as the daemon may not have made its own yet; qWaitFor() repeats
    // the try until one connects.
    const auto answers = [&] {
        QLocalSocket probe;
        probe.connectToServer(socket);
        return probe.waitForConnected(100);
    };
    if (!QTest::qWaitFor(answers, kPatience))
        throw Error("pulseaudio did not start: " + daemon_.readAllStandardError());
    previous_ = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
}

SoundServer::~SoundServer()
{
    qputenv("PULSE_SERVER", previous_);
    daemon_.terminate();
    daemon_.waitForFinished();
}

} // namespace orvand
