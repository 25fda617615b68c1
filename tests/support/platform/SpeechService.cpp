/*
 * Runs speech-dispatcher with a generic module whose shell command appends each text to the file
 * `said` instead of speaking it. The constructor writes the configuration, sets the client's
 * environment variables and calls start(). A test can call stop() and start() again on the same
 * folder and socket, and the lines already written stay. said() polls the file while events run.
 */
#include "support/platform/SpeechService.h"

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "support/platform/OutsidePrograms.h"

#include <QDir>
#include <QLocalSocket>
#include <QTest>

namespace orvand {
namespace {

constexpr int kPatience = 30000;

// `%1` is the path of the module's configuration. The module is the only one added and also the
// default, so speech goes through it whichever module a client leaves unnamed.
const QString kDaemonConfiguration = R"(
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "file" "sd_generic" "%1"
DefaultModule "file"
)";

// The module fills in only the first $DATA of its command, so the text is kept in a variable.
const QString kSynthesiserConfiguration = R"(
GenericExecuteSynth "text=\'$DATA\'; echo \"$VOICE|$PITCH|$RATE|$text\" >> %1; case \"$text\" in *lång*) sleep 60;; esac"
GenericLanguage "sv" "sv" "utf-8"
GenericDelimiters "~"
GenericRateForceInteger 1
GenericPitchForceInteger 1
AddVoice "sv" "MALE1" "nils"
AddVoice "sv" "FEMALE1" "alva"
DefaultVoice "nils"
)";

} // namespace

SpeechService::SpeechService()
    : folder_("/tmp/orvand-speech-XXXXXX"), previousAddress_(qgetenv("SPEECHD_ADDRESS")),
      previousCommand_(qgetenv("SPEECHD_CMD"))
{
    replaceFile(folder_.filePath("speechd.conf"),
                kDaemonConfiguration.arg(folder_.filePath("file.conf")).toUtf8());
    replaceFile(folder_.filePath("file.conf"),
                kSynthesiserConfiguration.arg(folder_.filePath("said")).toUtf8());
    // Made empty at once, so that said() has a file to read before anything is spoken.
    replaceFile(folder_.filePath("said"), {});
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + folder_.filePath("socket").toUtf8());
    // What the client library runs when it finds no service.
    qputenv("SPEECHD_CMD", "/bin/false");
    start();
}

SpeechService::~SpeechService()
{
    stop();
    // Back to what the test had, which keeps the machine's service out of reach.
    qputenv("SPEECHD_ADDRESS", previousAddress_);
    qputenv("SPEECHD_CMD", previousCommand_);
}

void SpeechService::start()
{
    const QString socket = folder_.filePath("socket");
    // `--run-single` keeps the service in the foreground, as the child that stop() can end and
    // wait for.
    daemon_.start(outsideProgram("speech-dispatcher"),
                  {"--run-single", "--timeout", "60", "--config-dir", folder_.path(), "--log-dir",
                   folder_.path(), "--pid-file", folder_.filePath("pid"), "--communication-method",
                   "unix_socket", "--socket-path", socket});
    const auto answers = [&] {
        QLocalSocket probe;
        probe.connectToServer(socket);
        return probe.waitForConnected();
    };
    if (!QTest::qWaitFor(answers, kPatience))
        throw Error("speech-dispatcher did not start: " + daemon_.readAllStandardError());
}

void SpeechService::stop()
{
    // Asks first, and kills after three seconds. Either way the process has been waited for before
    // start() can use `daemon_` again.
    daemon_.terminate();
    if (!daemon_.waitForFinished(3000)) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
}

// The shell command writes its line before it sleeps, so a text with "lång" counts as soon as it
// has begun. The result can hold more than `count` lines if more were written between two polls.
QStringList SpeechService::said(int count) const
{
    QStringList lines;
    const auto enough = [&] {
        lines = QString::fromUtf8(readFile(folder_.filePath("said"))).split('\n', Qt::SkipEmptyParts);
        return lines.size() >= count;
    };
    // Running out of time is no error here: the caller gets the lines so far, and its own
    // comparison shows what is lacking.
    std::ignore = QTest::qWaitFor(enough, kPatience);
    return lines;
}

} // namespace orvand
