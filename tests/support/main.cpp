// Starts every test program: no display, no desktop bus, no scanners, and folders of its own.
#include "support/platform/CaptureDevices.h"
#include "support/platform/UnansweredWindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

#include <gmock/gmock.h>

namespace {

/// The folders that settings, keys, caches, sockets, temporary files and scanner set-ups are found
/// through, the home folder among them, which the programs that do not ask for the others read their
/// files from (~/.config, ~/.local, ~/.cache, the sound server's cookie). Each test gets them empty, so
/// that nothing one test stored (the recent patients, a scanner's options, a clipboard picture) reaches
/// the next when a program runs many tests in one process, in any order, and no test reads or writes the
/// files of the user who runs it.
constexpr const char* kDesktopFolders[] = {
    "HOME",           "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",  "XDG_CACHE_HOME",
    "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "TMPDIR",          "SANE_CONFIG_DIR"};

void giveFolders(const QString& parent)
{
    for (const char* name : kDesktopFolders) {
        const QString folder = parent + '/' + QString(name).toLower();
        QDir().mkpath(folder);
        qputenv(name, folder.toUtf8());
    }
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

constexpr auto kSealedMachine = "libsealed_machine.so";

bool loaded(const char* library)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

/// Hides the machine's mounted cameras from this program and every program that it starts, such as the
/// device helper. The loader only warns where it cannot preload a library, and the tests would then see
/// the machine; so the program starts itself anew with the library preloaded, and refuses to run
/// where that did not load it. Returns whether the tests may run here.
bool preloadTheSeal(char** argv)
{
    constexpr auto once = "ORVAND_TEST_SEALED";
    if (loaded(kSealedMachine))
        return true;
    if (qEnvironmentVariableIsSet(once)) {
        std::fprintf(stderr, "%s could not be preloaded (LD_PRELOAD=%s): the tests would see the machine\n",
                     kSealedMachine, qgetenv("LD_PRELOAD").constData());
        return false;
    }
    const QString self = QFileInfo("/proc/self/exe").canonicalFilePath();
    QByteArray preloaded = QFile::encodeName(QFileInfo(self).path() + "/../lib/" + kSealedMachine);
    if (const QByteArray earlier = qgetenv("LD_PRELOAD"); !earlier.isEmpty())
        preloaded += ':' + earlier;
    qputenv("LD_PRELOAD", preloaded);
    qputenv(once, "1");
    const QByteArray program = QFile::encodeName(self);
    ::execv(program.constData(), argv);
    std::perror(program.constData());
    return false;
}

/// Keeps what is attached to the machine from the tests: cameras on USB, serial or network ports, whose
/// port drivers are not loaded; memory cards mounted as cameras (preloaded, above); and video and sound
/// devices. Scanners are sealed by the SANE folder of each test.
void sealFromTheMachine(const QString& home)
{
    const QString ports = home + "/camera-ports";
    QDir().mkpath(ports);
    QFile::link(ORVAND_CAMERA_PORTS "/disk.so", ports + "/disk.so");
    qputenv("IOLIBS", ports.toUtf8());
    orvand::hideTheMachinesCaptureDevices(home);
    // A print server that nobody runs, so that no test sees the machine's printers or their options;
    // a test that prints starts a server of its own.
    const QByteArray noPrintServer = QFile::encodeName(home + "/no-print-server");
    qputenv("ORVAND_TEST_NO_PRINT_SERVER", noPrintServer);
    qputenv("CUPS_SERVER", noPrintServer);
    // Nor the machine's system bus, whose dial-up connections, sleep events and service discovery
    // would reach the tests; a test that needs that bus starts one of its own.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + QFile::encodeName(home + "/no-system-bus"));
    // Nor a speech service: the speech library would start the machine's, which may speak aloud.
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(home + "/no-speech-service"));
    qputenv("SPEECHD_CMD", "/bin/false");
    // Nor the desktop's language, look or scale, which change texts and sizes that the tests compare.
    for (const char* name :
         {"LANGUAGE", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_STYLE_OVERRIDE",
          "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"})
        qunsetenv(name);
    qputenv("XDG_DATA_DIRS", "/usr/share");
}

/// Folders of earlier tests stay until the program ends: a helper process may still be leaving.
/// Its threads may also still read the environment. main() sets every one of these names before any
/// thread starts, so a later change only replaces the value of a name that exists: the C library then
/// swaps one pointer and keeps the old text, and never moves the table that a reader walks.
class FreshFolders : public testing::EmptyTestEventListener {
public:
    explicit FreshFolders(QString home) : home_(std::move(home)) {}

    void OnTestStart(const testing::TestInfo&) override
    {
        giveFolders(home_ + "/test" + QString::number(++count_));
    }

private:
    QString home_;
    int count_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (!preloadTheSeal(argv))
        return 1;
    testing::InitGoogleMock(&argc, argv);
    // A run that stands in for a file system which refuses some calls must have the library that refuses
    // them, or it would test nothing.
    if (const QString refused = qEnvironmentVariable("ORVAND_TEST_REFUSE"); !refused.isEmpty()) {
        QFile maps("/proc/self/maps");
        if (refused != "links" && refused != "share") {
            std::fprintf(stderr, "ORVAND_TEST_REFUSE names nothing that can be refused: %s\n",
                         qPrintable(refused));
            return 1;
        }
        if (!maps.open(QIODevice::ReadOnly) || !maps.readAll().contains("librefusing_file_system.so")) {
            std::fputs("ORVAND_TEST_REFUSE is set, but librefusing_file_system.so is not loaded\n", stderr);
            return 1;
        }
    }

    const QTemporaryDir home(QDir::tempPath() + "/orvand-test-XXXXXX");
    // A database server started by root runs under another account and must get through.
    QFile::setPermissions(home.path(), QFile::permissions(home.path()) | QFile::ExeGroup | QFile::ExeOther);
    giveFolders(home.path());
    try {
        sealFromTheMachine(home.path());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    // Screens that clinics have: a wide one of the least size that the windows must fit, and beside it
    // an older, squarer one. A test that needs one of them puts its window there.
    QFile screens(home.path() + "/screens.json");
    screens.open(QIODevice::WriteOnly);
    screens.write(R"({"screens": [
        {"name": "office", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1},
        {"name": "wide", "x": 1280, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "dpr": 1}]})");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("LC_ALL", "C.UTF-8");
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders(home.path()));

    QApplication application(argc, argv);
    const orvand::UnansweredWindows unanswered([](const QString& title, const char* className) {
        ADD_FAILURE() << "The test does not answer the window \"" << title.toStdString() << "\" ("
                      << className << "), which would wait for ever";
    });
    return RUN_ALL_TESTS();
}
